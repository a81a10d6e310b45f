/*
 * Fires a soldier's gun as single hitscan shots and carries a burst from frame to frame. Fire
 * holds the rate and passes on to FireOneShot, which picks an aim point, casts a ray, applies the
 * first hit that is not the shooter's own and plays the sound. Update then reopens the rate gate,
 * fires the rest of the burst and runs the muzzle flash. shootStartTime times both gate and flash,
 * while shotsFired and doneShooting hold the burst's progress. Without an AI no shot is made,
 * since it supplies the eye, the aim point and the search mask.
 */
#include "game/soldiers/NPCAttack.h"

#include <array>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Direction.h"
#include "game/common/Layers.h"
#include "game/damage/HitEnemy.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/PlayerLinks.h"
#include "game/soldiers/AI.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

using engine::Random;
using engine::Time;
using engine::Vector3;

namespace {

// Within this distance of the aim point a soldier cannot miss.
constexpr float kPointBlank = 2.5f;
constexpr float kShotVolume = 0.8f;   // heard at this volume whatever the source's own
constexpr float kFlashShare = 0.33f;  // of fireRate

// ApplyDamage(amount) of the first component of `go` whose type is named `type`; false when
// it has none. The kit's scenery receivers are reached by name, whoever builds them.
bool DamageByType(engine::GameObject* go, std::string_view type, float amount) {
    for (auto& c : go->components()) {
        const engine::TypeDesc& desc = engine::TypeOfObject(c.get());
        if (desc.name != type) continue;
        const engine::OpDesc* op = desc.FindOp("ApplyDamage");
        // The first component of that name decides: if it lacks a matching operation, later ones
        // are not tried.
        if (!op || op->arg != engine::Kind::Float) return false;
        op->call(c.get(), engine::Value(amount));
        return true;
    }
    return false;
}

}  // namespace

void NPCAttack::Describe(engine::TypeInfo<NPCAttack>& t) {
    t.base<engine::Behaviour>()
        .op("Fire", &NPCAttack::Fire)
        .op("FireOneShot", &NPCAttack::FireOneShot);
    ENGINE_DESCRIBE(t, ENEMY_GUN_FIELDS);
}

void NPCAttack::OnEnable() {
    if (!AIComponent) AIComponent = GetComponent<AI>();
    if (!playerObj) playerObj = PlayerObject();
    if (playerObj && !FPSWalker) FPSWalker = playerObj->GetComponent<FPSRigidBodyWalker>();
    // The effects sit on the player's weapon rack, which the soldier's AI found.
    if (!WeaponEffectsComponent && AIComponent && AIComponent->PlayerWeaponsComponent)
        WeaponEffectsComponent = AIComponent->PlayerWeaponsComponent->GetComponent<WeaponEffects>();
    if (!aSource) aSource = GetComponent<engine::AudioSource>();
    // Puts the last shot two intervals back, so at game time 0 neither the rate gate nor the flash
    // takes it for a fresh shot.
    shootStartTime = -2 * fireRate;
}

void NPCAttack::Fire() {
    if (reloading) {
        shooting = false;
        return;
    }
    if (shooting) {
        // Reopening the gate here does not fire; the shot waits for the next call.
        if (shootStartTime + fireRate < Time::time) shooting = false;
        return;
    }
    FireOneShot();
    shootStartTime = Time::time;
    shooting = true;
    doneShooting = false;
}

// The gate is cleared first so that a due burst shot goes out this frame, and the flash comes last
// so that this shot lights up at once.
void NPCAttack::Update() {
    if (shootStartTime + fireRate < Time::time) shooting = false;
    ContinueBurst();
    ShowMuzzleFlash();
}

bool NPCAttack::OwnerHasTarget() const {
    const AI* ai = AIComponent.get();
    return ai && (ai->TargetIsPlayer() || ai->TargetIsLeanObject() || ai->TargetIsLiveNpc());
}

void NPCAttack::ContinueBurst() {
    // The shot fired by the behaviour counts too: with burstShots 3 and a draw of 2, the burst
    // ends when shotsFired reaches 5. Losing the target ends it early.
    if (!doneShooting && shotsFired < burstShots + randShotsAmt && OwnerHasTarget()) {
        Fire();
        if (!randBurstState) {
            randShotsAmt = Random::Range(0, randomShots);
            randBurstState = true;
        }
        return;
    }
    shotsFired = 0;
    doneShooting = true;
    randBurstState = false;
}

void NPCAttack::ShowMuzzleFlash() {
    engine::MeshRenderer* flash = muzzleFlash.get();
    if (!flash) return;
    if (Time::time - shootStartTime < kFlashShare * fireRate) {
        if (!mFlashState) return;
        flash->SetEnabled(true);
        mFlashState = false;
    } else if (flash->enabled()) {
        flash->SetEnabled(false);
    }
}

Vector3 NPCAttack::AimPoint(const AI& ai) const {
    const Vector3 p = ai.lastVisibleTargetPosition;
    if (glm::length(transform()->position() - p) <= kPointBlank) return p;
    Vector3 aim =
        p + Vector3(Random::Range(-inaccuracy, inaccuracy), Random::Range(-inaccuracy, inaccuracy),
                    Random::Range(-inaccuracy, inaccuracy));
    const bool lowStance = FPSWalker && (FPSWalker->crouched || FPSWalker->prone);
    // For a target soldier the registry has already added the eye height to the position, so only
    // a standing player gets it here.
    if (!ai.TargetAIComponent && !lowStance && ai.playerTransform)
        aim += ai.playerTransform->up() * ai.targetEyeHeight;
    return aim;
}

// The result points into hits and holds only until that list changes.
const engine::RaycastHit* NPCAttack::FirstHitNotOwn(const AI& ai) const {
    for (const engine::RaycastHit& hit : hits)
        if (hit.transform && !hit.transform->IsChildOf(ai.transform())) return &hit;
    return nullptr;
}

void NPCAttack::FireOneShot() {
    AI* ai = AIComponent.get();
    if (!ai) return;
    targetPos = AimPoint(*ai);
    rayOrigin = transform()->position() + ai->upVec * ai->eyeHeight;
    targetDir = SafeDirection(rayOrigin, targetPos);

    hits.clear();
    // The ray ends at the aim point, so nothing behind it is hit.
    const float reach = glm::length(targetPos - rayOrigin);
    // With eye and aim point in the same place there is no direction to cast along, and the shot
    // counts as a miss.
    if (targetDir != Vector3(0, 0, 0))
        hits = engine::Physics::RaycastAll(rayOrigin, targetDir, reach, ai->searchMask,
                                           engine::QueryTriggerInteraction::Ignore);
    const engine::RaycastHit* hit = FirstHitNotOwn(*ai);
    hitObject = hit != nullptr;
    if (hit) HitSomething(*hit, *ai);

    PlayShotSound();
    shotsFired += 1;
    mFlashState = true;
    // Update must run for the burst to go on and the flash to go out.
    SetEnabled(true);
}

void NPCAttack::HitSomething(const engine::RaycastHit& hit, const AI& ai) {
    engine::GameObject* go = hit.transform->gameObject();
    // With a fixed step of 0.02 s the divisor is 2, so a force of 20 pushes with 10.
    if (engine::Rigidbody* body = hit.rigidbody.get())
        body->AddForceAtPosition(force * targetDir / (Time::fixedDeltaTime * 100), hit.point);
    const int layer = go->layer();
    if (layer != layers::Player && layer != layers::Lean && WeaponEffectsComponent)
        WeaponEffectsComponent->ImpactEffects(hit, go->CompareTag(tags::Flesh));
    damageAmt = Random::Range(damage, 2 * damage);

    switch (layer) {
        case layers::Scenery: {
            // AppleFall takes damage besides the others; of the three types below, the first that
            // accepts it ends the search.
            DamageByType(go, "AppleFall", damageAmt);
            for (std::string_view type : {"BreakableObject", "ExplosiveObject", "MineExplosion"})
                if (DamageByType(go, type, damageAmt)) break;
            break;
        }
        case layers::Player:
        case layers::Lean:
            if (auto* player = go->GetComponent<FPSPlayer>())
                player->ApplyDamage(damageAmt, ai.transform(), isMeleeAttack);
            DamageByType(go, "LeanColliderDamage", damageAmt);
            break;
        case layers::Enemies:
            HitEnemy(go,
                     {.amount = damageAmt,
                      .point = ai.transform()->position(),
                      .attacker = ai.transform(),
                      .melee = isMeleeAttack},
                     false);
            break;
        default:
            break;  // other layers take no damage from a shot
    }
}

void NPCAttack::PlayShotSound() {
    engine::AudioSource* source = aSource.get();
    if (!source) return;
    source->clip = firesnd;
    source->pitch = Random::Range(fireFxRandPitch, 1.0f);
    // Dividing cancels the source's own volume: at 0.5 the scale is 1.6, which gives 0.8 again. A
    // source at zero stays silent, which also avoids dividing by zero.
    if (firesnd && source->volume > 0) source->PlayOneShot(firesnd, kShotVolume / source->volume);
}

}  // namespace game
