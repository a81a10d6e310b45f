/*
 * Start reads the stored consent and either goes straight to the splash or puts up the consent
 * panel, where Agree continues to the same ShowSplash. From there a routine waits, loads the menu
 * scene and lets it take over.
 */
#include "game/menus/Splash.h"

#include "engine/core/Scene.h"
#include "engine/store/Prefs.h"
#include "game/common/Show.h"
#include "game/progress/Keys.h"

namespace game {

namespace {
constexpr int kMenuScene = 1;
constexpr float kSplashSeconds = 7.0f;
}  // namespace

void Splash::Describe(engine::TypeInfo<Splash>& t) {
    t.base<engine::Behaviour>()
        .op("Agree", &Splash::Agree)
        .op("Privacypolicy", &Splash::Privacypolicy);
    ENGINE_DESCRIBE(t, SPLASH_FIELDS);
}

void Splash::Start() {
    if (engine::Prefs::GetInt(keys::agree) != 0) {
        ShowSplash();
    } else {
        Show(Privacy, true);
        Show(splashe, false);
    }
}

void Splash::Agree() {
    // Stored before the splash begins, so the next Start finds a value other than 0 and skips the
    // question.
    engine::Prefs::SetInt(keys::agree, 1);
    ShowSplash();
}

void Splash::ShowSplash() {
    Show(Privacy, false);
    Show(splashe, true);
    StartRoutine(CR_LoadScene(kMenuScene, kSplashSeconds), "CR_LoadScene");
}

void Splash::Privacypolicy() {
    OpenPrivacyPolicy(links.get(), "Splash");
}

engine::Routine Splash::CR_LoadScene(int _sceneIndex, float duration) {
    co_await engine::Wait(duration);
    auto load = engine::SceneManager::LoadSceneAsync(_sceneIndex);
    // With no load to follow, the routine ends here and the splash stays up.
    if (!load) co_return;
    load->allowSceneActivation = true;
    auto done = engine::WaitUntil([load] { return load->isDone; });
    co_await done;
}

}  // namespace game
