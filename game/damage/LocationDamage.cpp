/*
 * Takes hits on one body part, adds the part's rigid body and push force, and passes them to the
 * owner's CharacterDamage. Player hits are scaled first, and the body's hit points before and
 * after tell whether the hit killed, which can lead on to Headshot with its sound, chance of slow
 * motion and overlay. Separately, contacts between an active enemy's zone and one whose owner is
 * disabled are switched off.
 */
#include "game/damage/LocationDamage.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/common/LevelContext.h"
#include "game/damage/BodyOwner.h"
#include "game/damage/CharacterDamage.h"
#include "game/player/FPSPlayer.h"
#include "game/pool/PlayAudioAtPos.h"

namespace game {

namespace {
constexpr float kHeadshotReach = 15;  // units from the shooter; farther kills are no headshots
constexpr float kHeadshotVolume = 0.6f, kHeadshotMaxDistance = 500;
constexpr float kHeadimgSeconds = 2;
}  // namespace

void LocationDamage::Describe(engine::TypeInfo<LocationDamage>& t) {
    t.base<engine::Behaviour>().op("headdestroy", &LocationDamage::headdestroy);
    ENGINE_DESCRIBE(t, ZONE_FIELDS);
}

void LocationDamage::OnEnable() {
    // Cleared on each enable, so an enemy that is used again can give another headshot.
    headShotState = false;
    myTransform = transform();
    thisRigidBody = GetComponent<engine::Rigidbody>();
    if (headshothoot && !headimg)
        if (engine::GameObject* canvas = engine::GameObject::Find(kHeadshotCanvas))
            if (engine::Transform* image = canvas->transform()->Find(kHeadshotImage))
                headimg = image->gameObject();
}

CharacterDamage* LocationDamage::Body() {
    if (!body_ && AIComponent) body_ = AIComponent->Body();
    return body_.get();
}

void LocationDamage::ApplyDamage(const Hit& hit) {
    CharacterDamage* body = Body();
    if (!body) {
        engine::Log(
            "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI "
            "script component, please set reference in inspector.");
        return;
    }
    // The incoming hit is const and may be handed to another part as well, so the bone and the
    // scaled amount go into a copy.
    Hit here = hit;
    here.bone = thisRigidBody.get();
    here.boneForce = damageForce;
    // Hits from blasts and soldiers leave here unscaled and never reach the headshot test.
    if (!hit.byPlayer) {
        body->ApplyDamage(here);
        return;
    }
    // Has to be read before the damage is handed on, or a killing hit could not be told from one
    // on a dead body.
    const bool wasAlive = body->hitPoints > 0;
    here.amount *= damageMultiplier;
    body->ApplyDamage(here);
    // Only the hit that kills tells a headshot; a later hit on the body is no headshot.
    if (headShot && !headShotState && wasAlive && body->hitPoints <= 0 && !hit.explosion &&
        glm::length(transform()->position() - hit.point) < kHeadshotReach)
        Headshot();
}

void LocationDamage::Headshot() {
    PlayAudioAtPos::PlayClipAt(headShot, transform()->position(), kHeadshotVolume, 0, 1, 1,
                               kHeadshotMaxDistance);
    // A chance of 0.25 passes for about a quarter of the headshots, and 1 for all of them.
    if (sloMoKillChance >= engine::Random::value()) {
        if (FPSPlayer* player = Level().player.get()) player->ActivateBulletTime(sloMoTime);
        engine::Log("Headshot");
    }
    headShotState = true;
    if (headshothoot && headimg) {
        headimg->SetActive(true);
        Invoke(&LocationDamage::headdestroy, kHeadimgSeconds);
    }
}

void LocationDamage::headdestroy() {
    // Tested again because the overlay may have gone in the seconds since it was shown.
    if (headimg) headimg->SetActive(false);
}

void LocationDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (!AIComponent || !AIComponent->enabled()) return;
    engine::Collider* other = collision.collider.get();
    if (!other) return;
    auto* zone = other->GetComponent<LocationDamage>();
    // Only a zone whose owner is disabled gets past this, so active enemies walk through those
    // that no longer move but still collide with each other.
    if (!zone || !zone->AIComponent || zone->AIComponent->enabled()) return;
    if (auto* mine = GetComponent<engine::Collider>())
        engine::Physics::IgnoreCollision(mine, other);
}

}  // namespace game
