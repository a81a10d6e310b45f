#pragma once
// The first scene: asks once for consent to the privacy policy, then shows the splash picture
// for 7 s of game time and loads the menu scene in the background.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/menus/GameLinks.h"

namespace game {

#define SPLASH_FIELDS(X)                                                     \
    X(engine::Ref<engine::GameObject>, Privacy, {}) /* the consent panel */  \
    X(engine::Ref<engine::GameObject>, splashe, {}) /* the splash picture */ \
    X(engine::Ref<GameLinks>, links, {})

class Splash : public engine::Behaviour {
public:
    ENGINE_TYPE(Splash);

    ENGINE_FIELDS(SPLASH_FIELDS)

    void Start() override;
    void Agree();
    void Privacypolicy();
    // Waits `duration` seconds of game time, then loads the scene with `_sceneIndex` in the
    // background and lets it replace this one as soon as it is ready.
    engine::Routine CR_LoadScene(int _sceneIndex, float duration);

private:
    void ShowSplash();
};

}  // namespace game
