/*
 * Runs a fade as a routine that resumes each frame and rechecks the overlay, which may be gone
 * after a wait.
 */
#include "game/player/ScreenFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

engine::Routine FadeToClear(engine::Ref<engine::Image> overlay, engine::Color from, float seconds) {
    if (!overlay) co_return;
    overlay->gameObject()->SetActive(true);
    overlay->color = from;
    // With zero seconds the loop is skipped, which also avoids the division by zero.
    for (float t = 0; t < seconds && overlay; t += engine::Time::deltaTime) {
        overlay->color.a = from.a * (1.0f - t / seconds);
        co_await engine::NextFrame();
    }
    if (!overlay) co_return;
    overlay->color.a = 0;
    overlay->gameObject()->SetActive(false);
}

}  // namespace game
