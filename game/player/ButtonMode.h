#pragma once
// How a button that switches a state works, shared by the sprint and the aim buttons: in mode
// hold the state lasts while the button is held, in mode toggle each press flips it, and in
// mode both a tap flips it while a longer hold lasts only until the release.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

enum class ButtonMode { Hold, Toggle, Both };

// Game seconds a hold may last and still count as a tap, at time scale 1.
float ButtonModeDelay(ButtonMode mode);

// One frame's edges of the button: a press flips `active` and records `pressTime`; a release
// after a hold longer than `delay` × `timeScale` ends the state and records `releaseTime`.
void ApplyButtonEdges(bool pressed, bool released, float now, float delay, float timeScale,
                      bool& active, float& pressTime, float& releaseTime);

}  // namespace game

template <>
struct engine::EnumNames<game::ButtonMode> {
    static inline const std::vector<std::string> names = {"Hold", "Toggle", "Both"};
};
