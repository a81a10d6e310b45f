// A controller plugged in and pulled out while the window runs, through SDL's virtual joystick
// (no device exists here): taken at once and said so, its buttons and triggers handed on as
// keys, its sticks as the player set them, its names in use, and everything it held let go of
// when it goes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <iostream>

#include "Picture.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/TouchControls.h"
#include "app/desktop/WindowParts.h"
#include "app/replay/InputSeam.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/player/Bindings.h"

namespace desktoptest {

namespace {

using app::replay::InputEvent;

struct ControllerTest : ::testing::Test {
    engine::Engine engine;
    app::desktop::Screen screen;
    app::replay::InputSeam seam;
    std::vector<InputEvent> events;
    engine::Store store;

    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        // A window in this process brings the system libraries (D-Bus, Mesa) that keep a few
        // allocations for good; the play tests' windows run with leak checks off for that
        // reason, and the release run tests this.
        GTEST_SKIP() << "a window's system libraries keep allocations the leak check reports";
#endif
        store.OpenInMemory();
        engine::Store::SetCurrent(&store);
        const std::string display = TestDisplay();
        if (display.empty()) GTEST_SKIP() << "no display for a window";
        setenv("DISPLAY", display.c_str(), 1);
        engine::LogSink::Get().SetEcho(false);
        engine.StartRun(1);
        engine::Input::Attach(engine);
        ASSERT_TRUE(app::desktop::OpenScreen(true, screen, std::cerr));
        seam.SetListener([this](const InputEvent& e) { events.push_back(e); });
    }

    void TearDown() override { engine::Store::SetCurrent(nullptr); }

    // Pumps the window's events until `done`, for a few seconds at most.
    template <typename Done>
    bool PumpUntil(app::desktop::DesktopInput& desk, Done done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            desk.Pump();
            SDL_Delay(10);
        }
        return done();
    }
    bool Saw(InputEvent::Kind kind, const std::string& text, bool on) const {
        return std::any_of(events.begin(), events.end(), [&](const InputEvent& e) {
            return e.kind == kind && e.text == text && e.on == on;
        });
    }
};

}  // namespace

TEST_F(ControllerTest, APluggedInControllerIsTakenAndLetGoOf) {
    app::desktop::TouchControls touch(&seam);
    app::desktop::DesktopInput desk(*screen.window, seam, touch);
    // The test's window is hidden, so never has the focus a player's window has.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    const engine::LogSink& log = engine::LogSink::Get();
    ASSERT_TRUE(PumpUntil(desk, [&] { return log.Contains("Controller: "); }))
        << "the plugged-in controller was not taken";
    EXPECT_TRUE(Saw(InputEvent::Kind::Controller, "", true));
    EXPECT_TRUE(engine::Input::PadInUse());

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_TRUE(stick);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    ASSERT_TRUE(PumpUntil(desk, [&] { return Saw(InputEvent::Kind::Key, "PadRT", true); }));
    EXPECT_TRUE(Saw(InputEvent::Kind::Key, "PadA", true));

    // With the sticks swapped, the left one looks.
    game::bindings::SetSticksSwapped(true);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    ASSERT_TRUE(PumpUntil(desk, [&] {
        return std::any_of(events.begin(), events.end(), [](const InputEvent& e) {
            return e.kind == InputEvent::Kind::Axis && e.text == "Joystick Look X" && e.x > 0.9f;
        });
    }));

    // Pulled out while its buttons are down: they are let go of, and the keyboard's names
    // come back.
    SDL_JoystickDetachVirtual(device);
    ASSERT_TRUE(PumpUntil(desk, [&] { return log.Contains("Controller: disconnected"); }));
    EXPECT_TRUE(Saw(InputEvent::Kind::Key, "PadA", false));
    EXPECT_TRUE(Saw(InputEvent::Kind::Key, "PadRT", false));
    EXPECT_TRUE(Saw(InputEvent::Kind::Controller, "", false));
    EXPECT_FALSE(engine::Input::PadInUse());
}

}  // namespace desktoptest
