#pragma once
// Loads a scene when its operation is called (from a button) or, if `autoLoadAfter` is set, by
// itself that many seconds of game time after it starts. The stand-in splash and menu scenes
// are built from it until the real menus replace them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

#define SCENE_LINK_FIELDS(X)  \
    X(std::string, scene, {}) \
    X(float, autoLoadAfter, -1.0f) /* seconds; negative: only on Load */

class SceneLink : public engine::Behaviour {
public:
    ENGINE_TYPE(SceneLink);
    ENGINE_FIELDS(SCENE_LINK_FIELDS)
    void Start() override;
    void Load();
};

}  // namespace game
