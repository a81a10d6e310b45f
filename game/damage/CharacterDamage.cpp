/*
 * Takes an enemy from its first wound to a body on the ground. ApplyDamage lowers hitPoints and
 * stores the hit's point, direction and explosion flag, which the later pushes read. At zero or
 * below, ReportKill tells the listeners, drops the pick-up and picks one of two falls: Die swaps
 * in a posed dead body, while RagDollDie sets ragdollActive and leaves it to Update to free the
 * bones. ragdollState remembers which way the bones were last switched, so Update doesn't repeat a
 * switch.
 */
#include "game/damage/CharacterDamage.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/Direction.h"
#include "game/common/LevelContext.h"
#include "game/damage/BodyOwner.h"
#include "game/damage/RemoveBody.h"
#include "game/pickups/WeaponPickup.h"
#include "game/pickups/pickupGun.h"
#include "game/player/FPSPlayer.h"
#include "game/player/PlayerLinks.h"
#include "game/pool/PlayAudioAtPos.h"

namespace game {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

namespace {
constexpr float kBackstabFactor = 32;
// The health bar reads on a fixed scale, whatever the enemy started with.
constexpr float kHealthBarScale = 200;
constexpr float kDieVolume = 1, kDieMaxDistance = 500;
constexpr float kPushSphereRadius = 0.2f, kPushReach = 750, kPushImpulse = 10;
constexpr float kBlastDepth = 2.5f;  // blasts lift bodies: their centre counts as this far down
constexpr float kGunDropForward = 0.45f;
}  // namespace

void CharacterDamage::Describe(engine::TypeInfo<CharacterDamage>& t) {
    t.base<engine::Behaviour>().op("Die", &CharacterDamage::Die);
    ENGINE_DESCRIBE(t, BODY_FIELDS);
}

void CharacterDamage::OnEnable() {
    if (!AIComponent) AIComponent = GetComponent<BodyOwner>();
    if (!RemoveBodyComponent) RemoveBodyComponent = GetComponent<RemoveBody>();
    // Whatever is left on enabling counts as full health: an enemy disabled at 40 of 100 and
    // enabled again measures its share against 40.
    initialHitPoints = hitPoints;
    if (bodies.empty())
        for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) bodies.push_back(body);
    myTransform = transform();
}

void CharacterDamage::ApplyDamage(const Hit& hit) {
    if (hitPoints <= 0) return;
    // Raised before the subtraction, so 75 of 100 points reports 0.75 however hard this hit is. A
    // starting value of 0 reports 1 instead of dividing by zero.
    hurt.Raise(hit, initialHitPoints > 0 ? hitPoints / initialHitPoints : 1.0f);
    Subtract(hit.amount);

    attackerPos2 = hit.point;
    attackDir2 = hit.direction;
    explosionCheck = hit.explosion;
    if (hitPoints > 0) return;
    ReportKill(hit);
}

// A blow that kills by its plain damage ends at exactly 0, with no backstab factor or backstab
// slow motion. Otherwise a backstab multiplies it: from 100 points, damage 2 takes 64 and leaves
// 36, while damage 10 takes 320 and leaves -220, which ApplyDamage also counts as death.
void CharacterDamage::Subtract(float damage) {
    if (hitPoints - damage <= 0) {
        hitPoints = 0;
        return;
    }
    if (AIComponent && AIComponent->Backstabbed()) {
        hitPoints -= kBackstabFactor * damage;
        if (sloMoBackstab) BulletTime(sloMoBackstabTime);
        return;
    }
    hitPoints -= damage;
}

void CharacterDamage::ReportKill(const Hit& hit) {
    // Runs over a copy, so a listener that changes onDie can't invalidate the loop.
    for (const engine::Binding& listener : std::vector<engine::Binding>(onDie)) listener.Fire();
    killed.Raise(hit);
    Kill kill;
    if (hit.byPlayer && sloMoDeathChance >= engine::Random::value())
        kill.slowMotion = sloMoDeathTime;
    Level().kills.Raise(kill);
    if (Showcoins) Showcoins->SetActive(true);
    DropPickup();

    // A single rigidbody is no ragdoll; Update applies the same limit of two.
    if (bodies.size() <= 1)
        Die();
    else if (!ragdollActive)
        RagDollDie(hit.bone, hit.boneForce);
}

void CharacterDamage::DropPickup() {
    auto* drop = GetComponent<pickupGun>();
    if (!drop || !drop->pickEnemyGun) {
        engine::Log("CharacterDamage: '{}' has no pickupGun template; no gun pick-up dropped",
                    gameObject()->name);
        return;
    }
    engine::Object::Instantiate(drop->pickEnemyGun.get(), transform()->position(),
                                transform()->rotation());
}

// Prefers the player known to the soldier's behaviour and falls back on the level's; with neither,
// time runs on as before.
void CharacterDamage::BulletTime(float duration) const {
    FPSPlayer* player = AIComponent ? AIComponent->RackPlayer() : nullptr;
    if (!player) player = Level().player.get();
    if (player) player->ActivateBulletTime(duration);
}

void CharacterDamage::DeathCry() const {
    if (dieSound)
        PlayAudioAtPos::PlayClipAt(dieSound, transform()->position(), kDieVolume, 1, 1, 1,
                                   kDieMaxDistance);
}

// Without a deadReplacement only the cry and the down event happen, and the enemy object stays.
// Otherwise the new body is posed before it is pushed, and this object is destroyed last because
// the steps before it still read its transform and fields.
void CharacterDamage::Die() {
    DeathCry();
    down.Raise(false);
    if (!deadReplacement) return;

    engine::GameObject* body = engine::Object::Instantiate(
        deadReplacement->gameObject(), transform()->position(), transform()->rotation());
    dead = body->transform();
    // From here the component belongs to the new body, so ArmBodyRemoval times that one and not
    // the enemy about to be destroyed.
    RemoveBodyComponent = body->GetComponent<RemoveBody>();
    CopyTransformsRecurse(transform(), dead.get());
    if (engine::Collider* capsule = PlayerCapsule())
        for (engine::Collider* c : body->GetComponentsInChildren<engine::Collider>(true))
            engine::Physics::IgnoreCollision(c, capsule);
    PushDeadBody();
    ArmBodyRemoval();
    engine::Transform* parent = transform()->parent();
    Destroy(notParent && parent ? parent->gameObject() : gameObject());
}

// Sweeps a small sphere from the hit point along the attack and pushes the one rigidbody it meets.
// Failing that, an explosion pushes all the dead body's rigidbodies, each with its own random
// strength, and another hit pushes only those on an object named "Chest", so renaming that bone
// loses the push.
void CharacterDamage::PushDeadBody() {
    engine::RaycastHit hit;
    if (glm::length(attackDir2) > 0 &&
        engine::Physics::SphereCast(attackerPos2, kPushSphereRadius, attackDir2, hit, kPushReach,
                                    raymask) &&
        hit.rigidbody && attackDir2.x != 0) {
        hit.rigidbody->AddForce(attackDir2 * kPushImpulse, ForceMode::Impulse);
        return;
    }
    const Vector3 towardsBody = SafeDirection(attackerPos2, transform()->position());
    for (Rigidbody* rb : dead->gameObject()->GetComponentsInChildren<Rigidbody>()) {
        if (explosionCheck)
            rb->AddForce(BlastDirection() * engine::Random::Range(4.5f, 7.5f), ForceMode::Impulse);
        else if (rb->gameObject()->name == "Chest")
            rb->AddForce(towardsBody * kPushImpulse, ForceMode::Impulse);
    }
}

void CharacterDamage::ArmBodyRemoval() {
    if (!RemoveBodyComponent) return;
    if (removeBody)
        RemoveBodyComponent->Arm(bodyStayTime);
    else
        RemoveBodyComponent->SetEnabled(false);
}

void CharacterDamage::RagDollDie(Rigidbody* hitBody, float bodyForce) {
    DeathCry();
    if (engine::Animator* animator = EnemyAnimator()) animator->SetEnabled(false);
    // Only a request: the bones stay kinematic until Update sees the flag and calls
    // ReleaseRagdoll.
    ragdollActive = true;
    down.Raise(true);
    StartRoutine(ApplyForce(hitBody, bodyForce), "ApplyForce");
    ArmBodyRemoval();
}

engine::Routine CharacterDamage::ApplyForce(engine::Ref<Rigidbody> body, float force) {
    (void)force;  // the fall uses attackForce, as authored per enemy
    // Forces don't move kinematic bodies, so the push waits for Update to release the bones. The
    // bone is held as a Ref because it may be destroyed meanwhile.
    co_await engine::Wait(0.02f);
    if (explosionCheck) {
        for (auto& bone : bodies)
            if (bone)
                bone->AddForce(BlastDirection() * engine::Random::Range(2.5f, 4.5f),
                               ForceMode::Impulse);
    } else if (body) {
        body->AddForce(attackDir2 * attackForce, ForceMode::Impulse);
    }
}

// With the hit point level with the body and 2.5 units away, the lowered centre gives a push 45
// degrees upwards.
Vector3 CharacterDamage::BlastDirection() const {
    return SafeDirection(attackerPos2 - kBlastDepth * engine::Vec3::up, transform()->position());
}

// With both flags false the bones are held, and with both true they are released; each call flips
// ragdollState, so the next frame does nothing. The bar is set before the early return, so enemies
// without a ragdoll have it too: 100 points fill half.
void CharacterDamage::Update() {
    if (Healthbar) Healthbar->fillAmount = hitPoints / kHealthBarScale;
    if (bodies.size() < 2) return;
    if (ragdollActive && ragdollState)
        ReleaseRagdoll();
    else if (!ragdollActive && !ragdollState)
        HoldRagdoll();
}

void CharacterDamage::ReleaseRagdoll() {
    BodyOwner* owner = AIComponent.get();
    if (engine::Animator* animator = EnemyAnimator()) animator->SetEnabled(false);
    engine::Collider* capsule = PlayerCapsule();
    if (owner && capsule && capsule->gameObject()->activeInHierarchy())
        for (auto& c : owner->BodyColliders())
            if (c) engine::Physics::IgnoreCollision(c.get(), capsule);
    for (auto& bone : bodies)
        if (bone) bone->SetIsKinematic(false);
    if (gunObj) DropGun();
    ragdollState = false;
}

// The gun in the hands is hidden even when there is no loose one to drop. The loose gun ignores
// the body's colliders, since it appears in among them and would be knocked away.
void CharacterDamage::DropGun() {
    gunObj->gameObject()->SetActive(false);
    if (!gunItem) return;
    engine::GameObject* gun =
        engine::Object::Instantiate(gunItem.get(), gunObj->position(), gunObj->rotation());
    gunInst = gun;
    if (BodyOwner* owner = AIComponent.get())
        for (engine::Collider* mine : gun->GetComponentsInChildren<engine::Collider>(true))
            for (auto& c : owner->BodyColliders())
                if (c) engine::Physics::IgnoreCollision(mine, c.get());
    gun->transform()->Rotate(gunItemRotation);
    gun->transform()->Translate(transform()->forward() * kGunDropForward, engine::Space::World);
    if (auto* pickup = gun->GetComponent<WeaponPickup>(); pickup && gunStayTime > 0)
        pickup->DestroyWeapon(gunStayTime);
}

engine::Animator* CharacterDamage::EnemyAnimator() const {
    if (AIComponent)
        if (engine::Animator* animator = AIComponent->BodyAnimator()) return animator;
    return GetComponentInChildren<engine::Animator>(true);
}

// Runs at the start of life and again if ragdollActive is cleared after a fall, which is why it
// also brings back the gun in the hands and destroys the dropped one.
void CharacterDamage::HoldRagdoll() {
    for (auto& bone : bodies)
        if (bone) bone->SetIsKinematic(true);
    if (engine::Animator* animator = EnemyAnimator()) animator->SetEnabled(true);
    if (gunObj) gunObj->gameObject()->SetActive(true);
    if (gunInst) Destroy(gunInst.get());
    ragdollState = true;
}

void CharacterDamage::CopyTransformsRecurse(const engine::Transform* src, engine::Transform* dst) {
    if (!src || !dst) return;
    dst->SetPosition(src->position());
    dst->SetRotation(src->rotation());
    // The parent is placed first, since moving it later would carry its children along. A child of
    // dst with no namesake keeps its pose relative to its parent, and among several namesakes the
    // first one counts.
    for (engine::Transform* child : dst->children())
        for (engine::Transform* same : src->children())
            if (same->gameObject()->name == child->gameObject()->name) {
                CopyTransformsRecurse(same, child);
                break;
            }
}

}  // namespace game
