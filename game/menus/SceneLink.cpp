#include "game/menus/SceneLink.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {

void SceneLink::Describe(engine::TypeInfo<SceneLink>& t) {
    t.base<engine::Behaviour>().op("Load", &SceneLink::Load);
    ENGINE_DESCRIBE(t, SCENE_LINK_FIELDS);
}

void SceneLink::Start() {
    if (autoLoadAfter >= 0) Invoke(&SceneLink::Load, autoLoadAfter);
}

void SceneLink::Load() {
    // Whatever stopped game time in the scene being left must not carry into the next one.
    engine::Time::timeScale = 1;
    engine::SceneManager::LoadScene(scene);
}

}  // namespace game
