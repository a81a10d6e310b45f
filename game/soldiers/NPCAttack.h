#pragma once
// A soldier's gun. The behaviour (AI) calls Fire() once per attack; the gun fires that shot at
// once and the rest of its burst on the following frames, `fireRate` apart, each a hitscan ray
// from the soldier's eye point towards the aim point the behaviour keeps up to date. A hit
// damages the player, another soldier or damageable scenery, by the layer of what it hit.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class AI;
class FPSRigidBodyWalker;
class WeaponEffects;

#define ENEMY_GUN_FIELDS(X)                                                                    \
    X(engine::Ref<AI>, AIComponent, {})                                                        \
    X(engine::Ref<WeaponEffects>, WeaponEffectsComponent,                                      \
      {}) /* shared with the player's weapons */                                               \
    X(engine::Ref<FPSRigidBodyWalker>, FPSWalker, {})                                          \
    X(engine::Ref<engine::GameObject>, playerObj, {})                                          \
    X(engine::Vector3, targetPos, (engine::Vector3{0, 0, 0})) /* aim point of the last shot */ \
    X(float, inaccuracy, 0.5f) /* m: largest random offset of the aim point on each axis */    \
    X(float, fireRate, 0.097f) /* s between two shots of a burst */                            \
    X(int, burstShots, 0)                                                                      \
    X(int, randomShots, 0) /* extra shots of a burst: a draw from [0, randomShots) */          \
    X(float, force, 20)    /* push given to a rigid body that is hit */                        \
    X(float, damage, 10)   /* each hit deals from damage to 2 × damage */                     \
    X(bool, isMeleeAttack, false)                                                              \
    X(float, damageAmt, 0)                                                                     \
    X(bool, doneShooting, true)                                                                \
    X(int, shotsFired, 0)                                                                      \
    X(bool, randBurstState, false) /* randShotsAmt was drawn for the running burst */          \
    X(int, randShotsAmt, 0)                                                                    \
    X(bool, shooting, false) /* a shot went less than fireRate ago */                          \
    X(bool, reloading, false)                                                                  \
    X(bool, mFlashState, false) /* a new shot wants the muzzle flash shown */                  \
    X(engine::Vector3, rayOrigin, (engine::Vector3{0, 0, 0}))                                  \
    X(engine::Vector3, targetDir, (engine::Vector3{0, 0, 0}))                                  \
    X(bool, hitObject, false)                                                                  \
    X(engine::Ref<engine::MeshRenderer>, muzzleFlash, {})                                      \
    X(engine::Ref<engine::AudioClip>, firesnd, {})                                             \
    X(float, fireFxRandPitch, 0.86f) /* lowest shot pitch; the highest is 1 */                 \
    X(engine::Ref<engine::AudioSource>, aSource, {})                                           \
    X(float, shootStartTime, 0) /* game time of the last shot */

class NPCAttack : public engine::Behaviour {
public:
    ENGINE_TYPE(NPCAttack);
    ENGINE_FIELDS(ENEMY_GUN_FIELDS)

    std::vector<engine::RaycastHit> hits;

    void OnEnable() override;
    void Update() override;

    // Fires one shot now, unless one went less than fireRate ago or the gun is reloading.
    void Fire();
    void FireOneShot();

private:
    bool OwnerHasTarget() const;
    void ContinueBurst();
    void ShowMuzzleFlash();
    engine::Vector3 AimPoint(const AI& ai) const;
    const engine::RaycastHit* FirstHitNotOwn(const AI& ai) const;
    void HitSomething(const engine::RaycastHit& hit, const AI& ai);
    void PlayShotSound();
};

}  // namespace game
