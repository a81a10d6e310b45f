/*
 * Hands the kit to a player who walks into its trigger: the contact finds the FPSPlayer and checks
 * its points, then PickUpItem heals it, plays the sound and removes the kit. Start has to run
 * before play attaches anything to the kit, because the child list it records is how
 * FreePooledObjects later tells stuck objects from the kit's own parts. A trigger contact that
 * passes the checks also raises healthPicked on the level context.
 */
#include "game/pickups/HealthPickup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "game/common/Layers.h"
#include "game/common/LevelContext.h"
#include "game/common/SoundAt.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"

namespace game {

namespace {
// The label shows points divided by 5, so 475 reads as 95 %: from there up the kit stays where it
// lies.
constexpr float kCollectBelow = 475;  // points; the display's full scale is 500
constexpr float kSoundVolume = 0.75f;
}  // namespace

void HealthPickup::Describe(engine::TypeInfo<HealthPickup>& t) {
    t.base<engine::Behaviour>().op("FreePooledObjects", &HealthPickup::FreePooledObjects);
    ENGINE_DESCRIBE(t, HEALTH_PICKUP_FIELDS);
}

void HealthPickup::Start() {
    myTransform = transform();
    for (engine::Transform* child : transform()->children()) ownParts_.emplace_back(child);
    // A player set in the fields wins; the tag search only fills a gap.
    if (!FPSPlayerComponent)
        if (engine::GameObject* player = engine::GameObject::FindWithTag(tags::Player))
            FPSPlayerComponent = player->GetComponent<FPSPlayer>();
    if (!FPSPlayerComponent) return;
    // The kit is taken through its trigger only; its solid shape must not stop the player.
    const FPSRigidBodyWalker* walker = FPSPlayerComponent->FPSWalkerComponent.get();
    engine::Collider* capsule = walker ? walker->capsule.get() : nullptr;
    if (!capsule) capsule = FPSPlayerComponent->GetComponent<engine::CapsuleCollider>();
    if (!capsule) return;
    // Triggers are left out, since ignoring those too would end the contact that OnTriggerEnter
    // waits for.
    for (engine::Collider* c : GetComponents<engine::Collider>())
        if (!c->isTrigger) engine::Physics::IgnoreCollision(c, capsule);
}

void HealthPickup::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag(tags::Player)) return;
    // The touching collider may sit on a child of the player, hence the search upwards; the player
    // found in Start is the fallback.
    FPSPlayer* player = other->GetComponentInParent<FPSPlayer>();
    if (!player) player = FPSPlayerComponent.get();
    if (!player || player->hitPoints >= kCollectBelow) return;
    PickUpItem(player->gameObject());
    Level().healthPicked.Raise();
}

// Tests against the player's own maximum, not the 475 limit, so a direct call can still heal a
// player whom the trigger would turn away.
void HealthPickup::PickUpItem(engine::GameObject* user) {
    FPSPlayer* player = user ? user->GetComponent<FPSPlayer>() : nullptr;
    if (!player) {
        engine::Log("HealthPickup.PickUpItem: '{}' has no FPSPlayer",
                    user ? user->name : "nothing");
        return;
    }
    const engine::Vector3 at = transform()->position();
    if (player->hitPoints >= player->maximumHitPoints) {
        PlaySoundAt(fullSound, at, kSoundVolume, 1);
        return;
    }
    player->HealPlayer(healthToAdd, false);
    // Played at a place rather than by the kit, which is about to be destroyed.
    PlaySoundAt(pickupSound, at, kSoundVolume, 1);
    if (!removeOnUse) return;
    FreePooledObjects();
    Destroy(gameObject());
}

void HealthPickup::FreePooledObjects() {
    // Gathered first and detached afterwards, because SetParent changes the child list the first
    // loop walks.
    std::vector<engine::Transform*> stuck;
    for (engine::Transform* child : transform()->children())
        if (std::find(ownParts_.begin(), ownParts_.end(), child) == ownParts_.end())
            stuck.push_back(child);
    for (engine::Transform* child : stuck) {
        child->SetParent(nullptr);
        // Switched off as well as detached, or it would be left hanging in the air where the kit
        // lay.
        child->gameObject()->SetActive(false);
    }
}

}  // namespace game
