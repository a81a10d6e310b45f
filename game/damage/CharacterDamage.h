#pragma once
// An enemy's hit points and its death. Every hit reaches it through ApplyDamage, from a hit
// zone, a weapon, an explosion or another enemy. The body raises `hurt`, `killed` and `down`
// for its soldier to hear; the hit that brings it to 0 raises the kill on the level too
// (LevelContext::kills: the mission counts it, the player may slow time), drops the gun pick-up
// and turns the enemy into a ragdoll, or into a separate dead body when it has no ragdoll.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Binding.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/common/Event.h"
#include "game/common/Layers.h"
#include "game/damage/Hit.h"

namespace game {

class BodyOwner;
class RemoveBody;

#define BODY_FIELDS(X)                                                                            \
    X(std::vector<engine::Binding>, onDie, {}) /* called once, at death */                        \
    X(engine::Ref<BodyOwner>, AIComponent, {}) /* the soldier's behaviour */                      \
    X(engine::Ref<RemoveBody>, RemoveBodyComponent, {})                                           \
    X(float, hitPoints, 100)                                                                      \
    X(float, initialHitPoints, 100) /* taken from hitPoints when enabled */                       \
    X(float, attackForce, 2.75f)    /* impulse factor along the attack when the ragdoll falls */  \
    X(engine::Ref<engine::GameObject>, gunItem,                                                   \
      {}) /* template of the loose gun the ragdoll drops */                                       \
    X(engine::Ref<engine::Transform>, gunObj, {}) /* the gun in the enemy's hands */              \
    X(engine::Ref<engine::GameObject>, gunInst, {})                                               \
    X(engine::Vector3, gunItemRotation, (engine::Vector3{0, 180, 180})) /* degrees */             \
    X(std::vector<engine::Ref<engine::Rigidbody>>, bodies, {})          /* the ragdoll's bones */ \
    X(bool, ragdollActive, false) /* asked for by RagDollDie */                                   \
    X(bool, ragdollState, false)  /* the bones were switched for the state asked for */           \
    X(engine::Ref<engine::Transform>, deadReplacement,                                            \
      {}) /* template of the dead body without ragdoll */                                         \
    X(engine::Ref<engine::Transform>, dead, {})                                                   \
    X(engine::Ref<engine::AudioClip>, dieSound, {})                                               \
    X(bool, notParent, false) /* a replaced body takes the enemy's parent object with it */       \
    X(bool, removeBody, false)                                                                    \
    X(float, bodyStayTime, 15) /* s */                                                            \
    X(float, gunStayTime, -1)  /* s; 0 or less: the dropped gun stays */                          \
    X(float, sloMoDeathChance, 0)                                                                 \
    X(bool, sloMoBackstab, true)                                                                  \
    X(float, sloMoDeathTime, 0.9f)                                                                \
    X(float, sloMoBackstabTime, 0.9f)                                                             \
    X(engine::Vector3, attackerPos2, (engine::Vector3{0, 0, 0}))                                  \
    X(engine::Vector3, attackDir2, (engine::Vector3{0, 0, 0}))                                    \
    X(engine::Ref<engine::Transform>, myTransform, {})                                            \
    X(bool, explosionCheck, false)       /* the last hit was an explosion */                      \
    X(int, raymask, masks::DeadBodyPush) /* searched when pushing a replaced body */              \
    X(engine::Ref<engine::Image>, Healthbar, {})                                                  \
    X(engine::Ref<engine::GameObject>, Showcoins, {})

class CharacterDamage : public engine::Behaviour {
public:
    ENGINE_TYPE(CharacterDamage);
    ENGINE_FIELDS(BODY_FIELDS)

    void OnEnable() override;
    void Update() override;

    // Before a hit counts, with the body's share of its starting hit points.
    Event<const Hit&, float> hurt;
    // The hit that brought the body to 0, before the level hears of the kill.
    Event<const Hit&> killed;
    // The body lies down: true when its bones fall, false when a dead body takes its place.
    Event<bool> down;

    // The only way hit points go down. Damage to a dead enemy is ignored.
    void ApplyDamage(const Hit& hit);
    // Death without ragdoll: the dead-body replacement takes the enemy's place.
    void Die();
    void RagDollDie(engine::Rigidbody* hitBody, float bodyForce);
    // Copies the pose of `src` onto `dst`, and of each child of `dst` from the child of `src`
    // with the same name.
    static void CopyTransformsRecurse(const engine::Transform* src, engine::Transform* dst);

private:
    void Subtract(float damage);
    void ReportKill(const Hit& hit);
    void DropPickup();
    void DeathCry() const;
    void PushDeadBody();
    void ArmBodyRemoval();
    void ReleaseRagdoll();
    void DropGun();
    void HoldRagdoll();
    engine::Animator* EnemyAnimator() const;
    void BulletTime(float duration) const;
    engine::Routine ApplyForce(engine::Ref<engine::Rigidbody> body, float force);
    engine::Vector3 BlastDirection() const;
};

}  // namespace game
