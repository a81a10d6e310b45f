/*
 * Counts game time from enabling or Arm and destroys the object when bodyStayTime is over.
 */
#include "game/damage/RemoveBody.h"

#include "engine/core/Time.h"

namespace game {

void RemoveBody::Describe(engine::TypeInfo<RemoveBody>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, REMOVE_BODY_FIELDS);
}

void RemoveBody::OnEnable() {
    startTime = engine::Time::time;
}

void RemoveBody::Arm(float stayTime) {
    bodyStayTime = stayTime;
    startTime = engine::Time::time;
    SetEnabled(true);
}

void RemoveBody::FixedUpdate() {
    if (engine::Time::time <= startTime + bodyStayTime) return;
    // Destroying an object takes its children along, so a gun still under the body is moved out
    // first.
    if (GunPickup && GunPickup->transform()->IsChildOf(transform()))
        GunPickup->transform()->SetParent(nullptr);
    Destroy(gameObject());
    SetEnabled(false);
}

}  // namespace game
