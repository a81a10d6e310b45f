#pragma once
// Times the opening cut scene of an environment's first mission: hides the gameplay objects and
// blinds the player's camera for 33 s of game time, or until skipped.
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define CUT_SCENE_FIELDS(X)                                           \
    X(engine::Ref<engine::Camera>, playcam, {})                       \
    X(std::vector<engine::Ref<engine::GameObject>>, unableobject, {}) \
    X(engine::Ref<engine::GameObject>, Skip, {})                      \
    X(engine::Ref<engine::GameObject>, ObjectiveP, {})

class CutScene_Manager : public engine::Behaviour {
public:
    ENGINE_TYPE(CutScene_Manager);

    ENGINE_FIELDS(CUT_SCENE_FIELDS)

    void Start() override;
    void SkipButton();
    void onobjects(bool bl);

private:
    engine::Routine Play();
};

}  // namespace game
