#include "game/player/ButtonMode.h"

namespace game {

float ButtonModeDelay(ButtonMode mode) {
    switch (mode) {
        case ButtonMode::Hold:
            return 0.0f;
        case ButtonMode::Toggle:
            return 999.0f;  // no hold is ever that long: only a second press ends it
        case ButtonMode::Both:
            break;
    }
    return 0.4f;
}

void ApplyButtonEdges(bool pressed, bool released, float now, float delay, float timeScale,
                      bool& active, float& pressTime, float& releaseTime) {
    if (pressed) {
        pressTime = now;
        active = !active;
    }
    if (released) {
        releaseTime = now;
        if (releaseTime - pressTime > delay * timeScale) active = false;
    }
}

}  // namespace game
