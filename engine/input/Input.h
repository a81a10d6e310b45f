#pragma once
// The touch-controls layer as game code reads it: buttons and axes by action name, keyboard
// keys by name. On-screen controls, the keyboard, controllers, scenarios and bots feed it with
// the Set calls; a name nothing has fed reads as not held and 0.
//
// Queries answer for the current frame. What the Set calls change is latched when the next
// frame begins (Engine::hooks.frameBegin): a button set held between two frames reads as
// pressed this frame during the next one, and its release as released this frame in the first
// frame that runs after the release. A press and a release between the same two frames cancel.
//
// GetAxis is the smoothed value. It moves toward the raw value at `axisSensitivity` units per
// second of unscaled time, so a pause menu (time scale 0) does not freeze a stick. When the raw
// value points the other way it first snaps to 0, so a reversed stick never drifts back through
// the middle; a raw 0 brings it back to 0 at the same rate.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class Input {
public:
    static bool GetButton(std::string_view action);
    static bool GetButtonDown(std::string_view action);
    static bool GetButtonUp(std::string_view action);
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);

    static void SetButton(std::string_view action, bool held);
    // A value that is not a finite number is refused with a log line.
    static void SetAxis(std::string_view axis, float value);
    // Key names as on the keyboard: "A".."Z", "Alpha0".."Alpha9", "F1".."F12", "Escape",
    // "Space", "Return", "LeftShift", "UpArrow", "Mouse0"..., and a controller's buttons
    // "PadA", "PadLB", "PadRT", "PadL3", "PadStart"...; another name is refused with a log line.
    static void SetKey(std::string_view key, bool held);
    static bool IsKeyName(std::string_view key);
    static bool IsPadKey(std::string_view key);
    // Every key name there is: the keyboard's, the mouse's and the controller's.
    static const std::vector<std::string>& KeyNames();

    // Whether a controller is plugged in. The game shows the controller's button names while
    // one is and the last key that went down (if any since it came) was one of its own.
    static void SetController(bool connected);
    static bool PadInUse();

    // Forgets every control and hooks the frame-begin latch into `engine`. Once per engine,
    // when its run starts; the run's end forgets every control again.
    static void Attach(Engine& engine);
    static void Reset();

    // Units per second of unscaled time.
    static inline float axisSensitivity = 3.0f;
    // The mouse belongs to the view, for looking, rather than being a pointer: a desktop
    // captures it while this is set. The game sets it when the player takes the mouse and
    // clears it where play stops; Reset clears it too.
    static inline bool cursorLocked = false;
    // A page waits for the next key to bind, Escape and a controller's Start included: while
    // this is set a desktop hands those to the game as keys, and neither pauses nor resumes
    // with them. The game sets and clears it; Reset clears it too.
    static inline bool keyWanted = false;

private:
    static void BeginFrame();
};

}  // namespace engine
