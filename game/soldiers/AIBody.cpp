// The soldier's side of its body: what a hit, the kill and the fall do to the behaviour. The
// body (CharacterDamage) counts the hit points and raises its events at its steps.
#include "engine/core/Time.h"
#include "game/damage/CharacterDamage.h"
#include "game/player/FPSPlayer.h"
#include "game/player/PlayerLinks.h"
#include "game/soldiers/AI.h"
#include "game/soldiers/NPCRegistry.h"
#include "game/soldiers/NPCSpawner.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {
// Below this ratio of its starting health a soldier turns on whoever hurts it.
constexpr float kAlertHealthRatio = 0.65f;
}  // namespace

void AI::HearBody() {
    CharacterDamage* body = CharacterDamageComponent.get();
    if (!body) return;
    body->hurt.Subscribe(this, [this](const Hit& hit, float ratio) { OnHurt(hit, ratio); });
    body->killed.Subscribe(this, [this](const Hit&) { OnKilled(); });
    body->down.Subscribe(this, [this](bool ragdoll) { OnDown(ragdoll); });
}

void AI::OnHurt(const Hit& hit, float healthRatio) {
    engine::Transform* attacker = hit.attacker;
    if (!damaged && !huntPlayer && healthRatio < kAlertHealthRatio && attacker && !hit.explosion) {
        if (hit.byPlayer) {
            if (!ignoreFriendlyFire) {
                engine::GameObject* player = playerObj ? playerObj.get() : PlayerObject();
                target = player ? player->transform() : nullptr;
                targetEyeHeight = 0.25f * PlayerCapsuleHeight();
                playerAttacked = true;
                TargetAIComponent = nullptr;
                damaged = true;
            }
        } else if (AI* other = attacker->GetComponent<AI>();
                   other && other->factionNum != factionNum) {
            // Only another soldier turns this one: a shooter without a behaviour has no faction.
            target = attacker;
            TargetAIComponent = other;
            targetEyeHeight = other->eyeHeight;
            damaged = true;
        }
    }
    attackedTime = engine::Time::time;
}

bool AI::Backstabbed() const {
    const PlayerWeapons* rack = PlayerWeaponsComponent.get();
    const WeaponBehavior* weapon = rack ? rack->CurrentWeaponBehaviorComponent.get() : nullptr;
    return playerIsBehind && weapon && (weapon->meleeSwingDelay > 0 || weapon->meleeActive);
}

void AI::OnKilled() {
    if (vocalFx) vocalFx->Stop();
}

void AI::OnDown(bool ragdoll) {
    // Off the soldiers' list, so that nobody keeps aiming at the body.
    if (NPCRegistryComponent) NPCRegistryComponent->UnregisterNPC(this);
    if (spawned && NPCSpawnerComponent) NPCSpawnerComponent->UnregisterSpawnedNPC(this);
    if (!ragdoll) {
        if (agent) agent->Stop();
        StopAllRoutines();
        return;
    }
    if (NPCAttack* attack = NPCAttackComponent.get()) {
        if (attack->muzzleFlash) attack->muzzleFlash->SetEnabled(false);
        attack->SetEnabled(false);
    }
    StopAllRoutines();
    if (agent) agent->SetEnabled(false);
    SetEnabled(false);
}

CharacterDamage* AI::Body() const { return CharacterDamageComponent.get(); }

engine::Animator* AI::BodyAnimator() const { return AnimatorComponent.get(); }

const std::vector<engine::Ref<engine::Collider>>& AI::BodyColliders() const { return colliders; }

FPSPlayer* AI::RackPlayer() const {
    const PlayerWeapons* rack = PlayerWeaponsComponent.get();
    return rack ? rack->FPSPlayerComponent.get() : nullptr;
}

}  // namespace game
