#pragma once
// What the desktop needs to know of the game itself: whether a mission is being played, how
// to pause and resume it the way its own buttons do, whether the snow is falling, which of the
// scene's buttons stand for a held input action, and where its on-screen controls are.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace app::desktop {

class GameLink {
public:
    // A mission runs: the mission controller is there and game time moves.
    static bool MissionRunning();
    // The player is in control: a running mission with its on-screen controls shown (not in
    // the cut scene, a result or the weapon panel).
    static bool InPlay();
    // Shows the pause panel through the mission controller, as its pause button does. False
    // when no mission runs.
    static bool PauseMission();
    // Presses the shown, pressable resume button of the pause panel; false when there is none.
    static bool ResumeMission();
    // The level's snow effects are showing: the renderer adds fog.
    static bool SnowFalling();
    // The input action a scene button also holds while pressed ("Throw Grenade" for the
    // grenade button), or empty: the scene's buttons only fire bindings on a click, while
    // these controls must be held.
    static std::string_view HeldActionOf(std::string_view buttonName);

    // The panel of the running mission's on-screen controls, or null.
    static engine::GameObject* ControlsPanel();
};

}  // namespace app::desktop
