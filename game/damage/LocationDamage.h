#pragma once
// One hit zone of an enemy's body (head, chest, a limb): scales the player's damage for that
// part, hands every hit on to the enemy's body (its CharacterDamage), and tells a killing
// headshot.
#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/damage/Hit.h"

namespace game {

class BodyOwner;
class CharacterDamage;

// The level's headshot overlay under its canvas; zones made from templates, which cannot name
// a scene object, find it there.
inline constexpr const char* kHeadshotCanvas = "Canvas";
inline constexpr const char* kHeadshotImage = "WeaponHUD/HeadShot";

#define ZONE_FIELDS(X)                                                                             \
    X(engine::Ref<BodyOwner>, AIComponent,                                                         \
      {})                         /* the owning enemy; its CharacterDamage takes the hits */       \
    X(float, damageMultiplier, 1) /* on the player's damage only */                                \
    X(float, damageForce, 2.75f)                                                                   \
    X(engine::Ref<engine::AudioClip>, headShot, {}) /* only zones with this clip tell headshots */ \
    X(bool, headShotState, false)                                                                  \
    X(float, sloMoKillChance, 0)                                                                   \
    X(float, sloMoTime, 0.9f)                                                                      \
    X(engine::Ref<engine::Transform>, myTransform, {})                                             \
    X(engine::Ref<engine::Rigidbody>, thisRigidBody, {})                                           \
    X(bool, headshothoot, false) /* a headshot shows headimg for 2 s */                            \
    X(engine::Ref<engine::GameObject>, headimg, {})

class LocationDamage : public engine::Behaviour {
public:
    ENGINE_TYPE(LocationDamage);

    ENGINE_FIELDS(ZONE_FIELDS)

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void ApplyDamage(const Hit& hit);
    void headdestroy();

private:
    // The body this zone belongs to, learnt from AIComponent at the first hit and kept.
    CharacterDamage* Body();
    void Headshot();

    engine::Ref<CharacterDamage> body_;
};

}  // namespace game
