/*
 * Runs a routine that starts the scene load with activation held back, moves the bar on once per
 * frame and lets the scene in when both are done. The loop carries on after that until the load
 * reports itself done.
 */
#include "game/menus/Async_Loading.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {

namespace {
constexpr const char* kLevelScene = "Zovozer Izid";
constexpr float kFillPerSecond = 0.1f * 2;
}  // namespace

void Async_Loading::Describe(engine::TypeInfo<Async_Loading>& t) {
    t.base<engine::Behaviour>().op("loadButton", &Async_Loading::loadButton);
    ENGINE_DESCRIBE(t, LOADING_FIELDS);
}

void Async_Loading::loadButton() {
    StartRoutine(LoadScene(), "LoadScene");
}

engine::Routine Async_Loading::LoadScene() {
    co_await engine::NextFrame();
    auto load = engine::SceneManager::LoadSceneAsync(kLevelScene);
    if (!load) co_return;
    // While activation is held back, progress stops at 0.9 and isDone stays false, which is why
    // the test below looks for 0.9.
    load->allowSceneActivation = false;
    engine::Log("Pro :{}", load->progress);
    while (!load->isDone) {
        if (!loadingSlider || !loadingText) {
            // Without its bar the loader cannot tell when to go on; the level still comes.
            engine::Log("Async_Loading: loadingSlider or loadingText is not set");
            load->allowSceneActivation = true;
            co_return;
        }
        // An empty bar takes 5 s to fill at 0.2 per second. The exact comparison with 1 below
        // relies on the fill stopping at 1.
        loadingSlider->fillAmount = loadingSlider->fillAmount + engine::Time::deltaTime * kFillPerSecond;
        // Whole percent, halves away from zero: a fill of 0.996 reads 100.
        const float percent = std::round(float(loadingSlider->fillAmount) * 100.0f);
        loadingText->text = fmt::format("<size=120>{:.0f}%</size>", percent);
        if (load->progress >= 0.9f && float(loadingSlider->fillAmount) == 1.0f)
            load->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
}

}  // namespace game
