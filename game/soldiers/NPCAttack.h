#pragma once
// A soldier's gun. The behaviour (AI) calls Fire() once per attack; the gun fires that shot at
// once and the rest of its burst on the following frames, `fireRate` apart, each a hitscan ray
// from the soldier's eye point towards the aim point the behaviour keeps up to date. A hit
// damages the player, another soldier or damageable scenery, by the layer of what it hit.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class AI;
class FPSRigidBodyWalker;
class WeaponEffects;

class NPCAttack : public engine::Behaviour {
public:
    ENGINE_TYPE(NPCAttack);

    engine::Ref<AI> AIComponent;
    engine::Ref<WeaponEffects> WeaponEffectsComponent;  // shared with the player's weapons
    engine::Ref<FPSRigidBodyWalker> FPSWalker;
    engine::Ref<engine::GameObject> playerObj;
    engine::Vector3 targetPos{0, 0, 0};  // aim point of the last shot
    float inaccuracy = 0.5f;             // m: largest random offset of the aim point on each axis
    float fireRate = 0.097f;             // s between two shots of a burst
    int burstShots = 0;
    int randomShots = 0;  // extra shots of a burst: a draw from [0, randomShots)
    float force = 20;     // push given to a rigid body that is hit
    float damage = 10;    // each hit deals from damage to 2 × damage
    bool isMeleeAttack = false;
    float damageAmt = 0;
    bool doneShooting = true;
    int shotsFired = 0;
    bool randBurstState = false;  // randShotsAmt was drawn for the running burst
    int randShotsAmt = 0;
    bool shooting = false;  // a shot went less than fireRate ago
    bool reloading = false;
    bool mFlashState = false;  // a new shot wants the muzzle flash shown
    engine::Vector3 rayOrigin{0, 0, 0};
    engine::Vector3 targetDir{0, 0, 0};
    std::vector<engine::RaycastHit> hits;
    bool hitObject = false;
    engine::Ref<engine::MeshRenderer> muzzleFlash;
    engine::Ref<engine::AudioClip> firesnd;
    float fireFxRandPitch = 0.86f;  // lowest shot pitch; the highest is 1
    engine::Ref<engine::AudioSource> aSource;
    float shootStartTime = 0;  // game time of the last shot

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
