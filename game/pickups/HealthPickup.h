#pragma once
// A health kit lying in the level. The player collects it by walking into its trigger, and only
// while below 475 points; at full health it only sounds. Taking it heals the player and lets the
// mission controller show its health notice.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

class FPSPlayer;

#define HEALTH_PICKUP_FIELDS(X)                                                                 \
    X(engine::Ref<engine::Transform>, myTransform, {})                                          \
    X(engine::Ref<FPSPlayer>, FPSPlayerComponent, {}) /* the player; found by tag when unset */ \
    X(float, healthToAdd, 25)                                                                   \
    X(bool, removeOnUse, true)                                                                  \
    X(engine::Ref<engine::AudioClip>, pickupSound, {})                                          \
    X(engine::Ref<engine::AudioClip>, fullSound, {})                                            \
    X(std::string, healthPickupReticle, {}) /* sprite by name */

class HealthPickup : public engine::Behaviour {
public:
    ENGINE_TYPE(HealthPickup);

    ENGINE_FIELDS(HEALTH_PICKUP_FIELDS)

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // `user` is the object that takes the kit; it must carry the FPSPlayer.
    void PickUpItem(engine::GameObject* user);
    // Lets go of what got stuck on the kit during play (decals, arrows), so it does not go with
    // the kit.
    void FreePooledObjects();

private:
    std::vector<engine::Ref<engine::Transform>> ownParts_;  // children it was authored with
};

}  // namespace game
