#pragma once
// Automatic fire with its own on-screen toggle: while it is on, it fires the held weapon itself
// whenever a ray along its forward direction meets an enemy hit zone within 80 units, and it
// hides the other on-screen controls while it aims at something.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define AUTOFIRE_FIELDS(X)                                                                   \
    X(std::vector<engine::Ref<engine::GameObject>>, croshier, {}) /* entries 0 and 1 */      \
    X(bool, autoshot, false)                                                                 \
    X(std::vector<engine::Ref<engine::GameObject>>, controls, {}) /* hidden while it aims */ \
    X(engine::Ref<engine::GameObject>, AutoOn, {})                                           \
    X(engine::Ref<engine::GameObject>, AutoOff, {}) /* the toggle's two faces */             \
    /* Authored with the toggle; nothing reads them. */                                      \
    X(engine::Ref<engine::GameObject>, Hitmarkred, {})                                       \
    X(engine::Ref<engine::GameObject>, autoimg, {})                                          \
    X(engine::Ref<engine::GameObject>, btnauto, {})                                          \
    X(engine::Ref<engine::GameObject>, Greenimg, {})

class AutoEnemy_Shoot : public engine::Behaviour {
public:
    ENGINE_TYPE(AutoEnemy_Shoot);

    static constexpr float kReach = 80;

    ENGINE_FIELDS(AUTOFIRE_FIELDS)

    void Start() override;
    void Update() override;
    void AutoShotBtn();
    void AutoShootOff();

private:
    engine::GameObject* Crosshair(size_t index) const;
};

}  // namespace game
