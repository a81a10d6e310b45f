/*
 * Compares each frame whether the game is in play with whether the mouse is held. `relock` is set
 * only when a held mouse is freed here, so a mouse the player had let go before the pause stays
 * free afterwards. While `controls` is unset the game never counts as in play.
 */
#include "game/player/CursorKeeper.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

using engine::Input;

void CursorKeeper::Describe(engine::TypeInfo<CursorKeeper>& t) {
    t.base<engine::Behaviour>().stat("cursorLocked", &Input::cursorLocked);
    ENGINE_DESCRIBE(t, CURSOR_FIELDS);
}

void CursorKeeper::Update() {
    const bool inPlay = engine::Time::timeScale > 0 && controls && controls->activeInHierarchy();
    if (!inPlay && Input::cursorLocked) {
        Input::cursorLocked = false;
        relock = true;
    } else if (inPlay && relock) {
        Input::cursorLocked = true;
        relock = false;
    }
}

}  // namespace game
