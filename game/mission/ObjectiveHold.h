#pragma once
// Holds the mission while the objective panel it sits on is up: the soldiers, the clock and
// the on-screen controls it lists stay hidden until the player closes the panel, so nothing
// fights or counts while he reads. Hiding a soldier would make his replacement, so the
// mission's respawn is off for the moment of hiding; a resume taken on the pause panel meanwhile
// may show the controls again, so the hold hides them again each frame.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

class Vonk_GameScript;

#define OBJECTIVE_FIELDS(X)                                   \
    X(std::vector<engine::Ref<engine::GameObject>>, held, {}) \
    X(engine::Ref<Vonk_GameScript>, mission, {})

class ObjectiveHold : public engine::Behaviour {
public:
    ENGINE_TYPE(ObjectiveHold);

    ENGINE_FIELDS(OBJECTIVE_FIELDS)

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Hide();
};

}  // namespace game
