/*
 * Counts damage down to a single detonation and then deals the blast to whatever stands around it.
 * ApplyDamage starts the Detonate routine, which waits, swaps the intact meshes for the effect,
 * and calls Blast; Blast filters the colliders in range and passes each survivor to Hurt, which
 * picks the receiver by layer. When the sound has ended, the object goes back to its pool or is
 * destroyed. Awake must save the starting hit points before OnEnable first restores them.
 */
#include "game/damage/ExplosiveObject.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/Direction.h"
#include "game/common/Layers.h"
#include "game/common/LevelContext.h"
#include "game/damage/HitEnemy.h"
#include "game/damage/SceneryDamage.h"
#include "game/player/FPSPlayer.h"
#include "game/pool/MirelObjectPool.h"

namespace game {

using engine::QueryTriggerInteraction;

namespace {
constexpr float kUpwardsModifier = 3;
constexpr float kLeastDamage = 1;  // a blast weaker than this at a collider leaves it alone
}  // namespace

// DamageScenery looks for an operation of this name, so registering it is what lets one explosive
// set off another.
void ExplosiveObject::Describe(engine::TypeInfo<ExplosiveObject>& t) {
    t.base<engine::Behaviour>().op("ApplyDamage", &ExplosiveObject::ApplyDamage);
    ENGINE_DESCRIBE(t, EXPLOSIVE_FIELDS);
}

void ExplosiveObject::Awake() {
    startHitPoints_ = hitPoints;
    if (!aSource) aSource = GetComponent<engine::AudioSource>();
}

void ExplosiveObject::OnEnable() {
    // A pooled grenade comes back whole for its next throw.
    hitPoints = startHitPoints_;
    // ApplyDamage ignores fatal hits while this is set, so a reused copy that kept it would not go
    // off again.
    detonated = false;
    ShowIntact(true);
}

// Renderers at or below the effect are left out, so hiding the intact model does not blank the
// explosion as well.
void ExplosiveObject::ShowIntact(bool intact) {
    engine::Transform* effect = explosionEffect ? explosionEffect->transform() : nullptr;
    for (auto* r : GetComponentsInChildren<engine::MeshRenderer>(true))
        if (!effect || (r->transform() != effect && !r->transform()->IsChildOf(effect)))
            r->SetEnabled(intact);
    if (explosionEffect) explosionEffect->SetActive(!intact);
}

void ExplosiveObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    // Hits during the delay still lower hitPoints but cannot start a second routine. From 100, two
    // hits of 60 leave 40, then -20, and the second one detonates.
    if (hitPoints > 0 || detonated) return;
    detonated = true;
    StartRoutine(Detonate(), "Detonate");
}

float ExplosiveObject::DamageAt(float distance) const {
    // Linear falloff: with 200 damage and radius 7, a distance of 3.5 gives 100 and 7 or more
    // gives 0. The radius test also avoids dividing by zero.
    return radius > 0 ? explosionDamage * engine::Mathf::Clamp01(1 - distance / radius) : 0;
}

engine::Routine ExplosiveObject::Detonate() {
    co_await engine::Wait(damageDelay);
    ShowIntact(false);
    engine::AudioSource* sound = aSource.get();
    if (sound && sound->clip) {
        const float scale = engine::Time::timeScale;
        // Pitch follows the time scale, so slow motion deepens the blast: at 0.5 it falls between
        // 0.375 and 0.5.
        sound->pitch = engine::Random::Range(0.75f * scale, scale);
        sound->Play();
    }
    Blast();
    // OnEnable does not switch colliders back on, so a pooled copy has to keep its own enabled.
    if (objectPoolIndex == 0)
        for (engine::Collider* c : GetComponents<engine::Collider>()) c->SetEnabled(false);
    // Held as a Ref so that the wait also ends if the source is destroyed meanwhile, or at once
    // when there is none.
    engine::Ref<engine::AudioSource> playing = sound;
    // Awaited as a named local: GCC 12 may destroy a capturing temporary of a co_await
    // expression twice when the routine is stopped while it waits, which would release the
    // captured reference twice.
    auto soundEnded = engine::WaitUntil([playing] { return !playing || !playing->isPlaying(); });
    co_await soundEnded;
    if (MirelObjectPool* pool = Level().pool.get(); objectPoolIndex > 0 && pool)
        pool->RecyclePooledObj(objectPoolIndex, gameObject());
    else
        Destroy(gameObject());
}

bool ExplosiveObject::Own(const engine::Collider* c) const {
    return c->transform() == transform() || c->transform()->IsChildOf(transform());
}

void ExplosiveObject::Blast() {
    const engine::Vector3 centre = transform()->position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radius, blastMask,
                                                              QueryTriggerInteraction::Ignore)) {
        if (Own(c)) continue;
        // Distance and sight go by the collider's transform position, not its nearest surface, so
        // a large collider can overlap the sphere and still get no damage.
        const engine::Vector3 at = c->transform()->position();
        const engine::Vector3 towards = SafeDirection(centre, at);
        engine::RaycastHit hit;
        // A collider right at the centre has nothing between it and the blast.
        const bool seen = glm::length(towards) == 0 ||
                          (engine::Physics::Raycast(centre, towards, hit, 2 * radius, blastMask,
                                                    QueryTriggerInteraction::Ignore) &&
                           hit.collider == c);
        const float damage = DamageAt(glm::length(at - centre));
        if (!seen || damage < kLeastDamage) continue;
        Hurt(c, damage);
        // Scaling by mass cancels the division by mass in an impulse, so light and heavy bodies
        // gain the same speed. A body with several colliders is pushed once for each that passes
        // the tests.
        if (engine::Rigidbody* body = c->attachedRigidbody())
            body->AddExplosionForce(blastForce * body->mass(), centre, radius, kUpwardsModifier,
                                    engine::ForceMode::Impulse);
    }
}

void ExplosiveObject::Hurt(engine::Collider* c, float damage) {
    engine::GameObject* target = c->gameObject();
    const engine::Vector3 centre = transform()->position();
    switch (target->layer()) {
        case layers::Enemies:
            HitEnemy(
                target,
                {.amount = damage, .point = centre, .attacker = transform(), .explosion = true},
                false);
            break;
        case layers::Player:
            // The collider struck may sit on a child of the player, hence the search through the
            // parents.
            if (auto* player = target->GetComponentInParent<FPSPlayer>())
                player->ApplyDamage(damage, nullptr, false);
            break;
        case layers::Scenery:
            DamageScenery(target, damage);
            break;
        default:
            break;
    }
}

}  // namespace game
