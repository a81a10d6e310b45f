#pragma once
// The player's central component in the level scene, for its vitals: hit points and their
// display, damage with pain feedback, healing and regeneration, death, slow motion, aiming, and
// what the level's start sets up. It hears every kill (LevelContext::kills) for the slow motion
// a kill of its own may ask, and raises its death there (playerDied), on which the mission sets
// Vonk_GameScript.FailCaled.
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/ButtonMode.h"

namespace game {

class InputControl;
class FPSRigidBodyWalker;
class SmoothMouseLook;
class HeldWeapon;
class WeaponRack;

// Health, pain and death
#define VITALS_HEALTH(X)                                                                      \
    X(float, hitPoints, 100)                                                                  \
    X(float, maximumHitPoints, 200) /* healing stops here */                                  \
    X(bool, invulnerable, false)                                                              \
    X(bool, showHpUnderZero, true) /* false: damage to a dead player clamps hitPoints to 0 */ \
    X(bool, regenerateHealth, false)                                                          \
    X(float, maxRegenHealth, 100)                                                             \
    X(float, healthRegenDelay, 7) /* s after the last damage */                               \
    X(float, healthRegenRate, 25) /* points/s */                                              \
    X(float, timeLastDamaged, 0)                                                              \
    X(engine::Ref<engine::Transform>, lastAttacker,                                           \
      {})                     /* who dealt that damage, if anyone: the HUD points at him */   \
    X(float, gotHitTimer, -1) /* earliest game time of the next pain sound */                 \
    X(engine::Color, PainColor, engine::Color::White())                                       \
    X(engine::Color, painFadeColor, engine::Color::White())                                   \
    X(float, painScreenKickAmt, 0.016f)

// Slow motion
#define VITALS_SLOW_MOTION(X)                                                                  \
    X(bool, allowBulletTime, true)                                                             \
    X(float, bulletTimeSpeed, 0.35f) /* time scale during slow motion */                       \
    X(float, sloMoMoveSpeed, 2) /* walker speed factor while the action toggles slow motion */ \
    X(bool, bulletTimeActive, false)                                                           \
    X(bool, bullettimefxstate, false) /* the enter sound was played */                         \
    X(float, initialFixedTime, 0.02f) /* physics step at time scale 1 */                       \
    X(bool, restarting, false)

// Aiming down the sights and blocking. The sights' button works as zoomMode says (ButtonMode.h).
#define VITALS_AIMING(X)                                                                         \
    X(bool, blockState, false) /* the last hit was blocked */                                    \
    X(bool, zoomed, false)                                                                       \
    X(ButtonMode, zoomMode, ButtonMode::Both)                                                    \
    X(float, zoomDelay, 0.4f)                                                                    \
    X(float, zoomStart, 0)                                                                       \
    X(float, zoomEnd, 0)                                                                         \
    X(bool, zoomBtnState, false) /* the aim condition held in the last frame */                  \
    X(float, zoomStopTime, -1)   /* when aiming last ended; the crosshair returns 0.2 s later */ \
    X(float, hitTime, -10)                                                                       \
    X(bool, hitMarkerState, false)

// Water states of the kit's swimming, which this game's levels do not have.
#define VITALS_KIT_WATER(X)  \
    X(bool, drowning, false) \
    X(bool, holdingBreath, false)

// HUD. Health and HealthPersent show a fixed 500-point scale.
#define VITALS_HUD(X)                                      \
    X(engine::Ref<engine::Image>, Health, {})              \
    X(engine::Ref<engine::Text>, HealthPersent, {})        \
    X(engine::Ref<engine::Text>, HealthText, {})           \
    X(engine::Ref<engine::Text>, HealthText2, {})          \
    X(engine::Ref<engine::Text>, healthUiText, {})         \
    X(engine::Ref<engine::Image>, painFadeObj, {})         \
    X(engine::Ref<engine::Image>, levelLoadFadeObj, {})    \
    X(engine::Ref<engine::GameObject>, crosshairUiObj, {}) \
    X(engine::Ref<engine::GameObject>, waveUiObj, {})

// Sounds
#define VITALS_SOUNDS(X)                                     \
    X(engine::Ref<engine::AudioSource>, otherfx, {})         \
    X(engine::Ref<engine::AudioSource>, hitmarkfx, {})       \
    X(engine::Ref<engine::AudioClip>, painLittle, {})        \
    X(engine::Ref<engine::AudioClip>, painBig, {})           \
    X(engine::Ref<engine::AudioClip>, painDrown, {})         \
    X(engine::Ref<engine::AudioClip>, die, {})               \
    X(engine::Ref<engine::AudioClip>, dieDrown, {})          \
    X(engine::Ref<engine::AudioClip>, enterBulletTimeFx, {}) \
    X(engine::Ref<engine::AudioClip>, exitBulletTimeFx, {})  \
    X(engine::Ref<engine::AudioClip>, jumpfx, {})            \
    X(engine::Ref<engine::AudioClip>, catchBreath, {})

// Links. The other player components left unset are taken from this object and its children
// when the player starts; the weapon rack is found below the player, and the enemies' registry
// on "NPC Manager".
#define VITALS_LINKS(X)                                        \
    X(engine::Ref<InputControl>, InputComponent, {})           \
    X(engine::Ref<FPSRigidBodyWalker>, FPSWalkerComponent, {}) \
    X(engine::Ref<SmoothMouseLook>, MouseLookComponent, {})    \
    X(engine::Ref<engine::Transform>, mainCamTransform, {})    \
    X(engine::Ref<WeaponRack>, PlayerWeaponsComponent, {})     \
    X(engine::Ref<engine::Behaviour>, NPCRegistryComponent, {})

class FPSPlayer : public engine::Behaviour {
public:
    ENGINE_TYPE(FPSPlayer);
    ENGINE_FIELDS(VITALS_HEALTH)
    ENGINE_FIELDS(VITALS_SLOW_MOTION)
    ENGINE_FIELDS(VITALS_AIMING)
    ENGINE_FIELDS(VITALS_KIT_WATER)
    ENGINE_FIELDS(VITALS_HUD)
    ENGINE_FIELDS(VITALS_SOUNDS)
    ENGINE_FIELDS(VITALS_LINKS)

    static inline engine::Ref<FPSPlayer> Instan;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack);
    // The form explosions and hazards use: no attacker, not a melee attack.
    void ApplyDamage(float damage) { ApplyDamage(damage, nullptr, false); }
    void HealPlayer(float healAmt, bool isHungryThirsty);
    void HealPlayer(float healAmt) { HealPlayer(healAmt, false); }
    // Reached through ApplyDamage only, once.
    void Die();
    // Starts the slow-motion routine for `duration` game seconds (not when one runs already).
    void ActivateBulletTime(float duration);
    void UpdateHitTime();

    // The weapon in the player's hands; null without a rack or a weapon.
    HeldWeapon* CurrentWeapon() const;

private:
    void FindParts();
    WeaponRack* FindRack() const;
    void ShowHealth();
    void UpdateCounters();
    void Regenerate();
    void Aim();
    void ShowCrosshair();
    void SlowMotion();
    bool TryBlock(float& damage, engine::Transform* attacker, bool isMeleeAttack);
    void PainFeedback(float damage);
    void KickCamera(float damage);
    engine::Routine BulletTime(float duration);

    engine::Color counterColors_[3];
    bool zoomedLastFrame_ = false;
    bool started_ = false;
};

}  // namespace game
