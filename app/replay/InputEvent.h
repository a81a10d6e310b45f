#pragma once
// One thing from outside that the simulation receives between two frames: a held action, a
// key, an axis value, the pointer on the UI, typed text, a pause or resume asked by the window,
// the level's stick knob, a button the bot presses, a press on an ad, a controller plugged in
// or pulled out. A live session records each as it hands it
// on; a replay hands the recorded ones on again, so both feed the game the same.
#include <cstdint>
#include <string>

namespace app::replay {

struct InputEvent {
    enum class Kind : uint8_t {
        Button,         // text: action, on: held
        Key,            // text: key name, on: held
        Axis,           // text: axis name, x: value
        Screen,         // x, y: the drawable size in pixels, for the pointer's hit tests
        PointerDown,    // x, y: pixels, y up
        PointerMove,
        PointerUp,
        PointerCancel,  // the pointer is forgotten (focus lost)
        Type,           // text: UTF-8 typed into the field being edited
        Backspace,
        EndEdit,
        Pause,          // as the mission's pause button; ignored when no mission runs
        Resume,         // as the pause panel's resume button
        Knob,           // text: path of the level's stick image; x, y: its knob's offset in
                        // canvas units
        Click,          // text: path of a shown button to press
        AdPress,        // x, y: a press on the ads on screen, in pixels, y up
        LockCursor,     // a click took the mouse for looking
        Mark,           // F9: a moment the player marked; no effect on the game
        Shot,           // F12: a picture taken of the frame; no effect on the game
        Controller,     // on: a controller is plugged in (after one came or went)
    };
    static constexpr int kKinds = int(Kind::Controller) + 1;

    Kind kind = Kind::Mark;
    std::string text;
    bool on = false;
    float x = 0, y = 0;

    bool operator==(const InputEvent&) const = default;
};

}  // namespace app::replay
