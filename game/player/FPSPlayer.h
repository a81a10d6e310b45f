#pragma once
// The player's central component in the level scene, for its vitals: hit points and their
// display, damage with pain feedback, healing and regeneration, death, slow motion, aiming, and
// what the level's start sets up. Death is reported to the mission
// (common/MissionListener.h), which raises Vonk_GameScript.FailCaled.
#include "engine/audio/AudioSource.h"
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

class FPSPlayer : public engine::Behaviour {
public:
    ENGINE_TYPE(FPSPlayer);

    static inline engine::Ref<FPSPlayer> Instan;

    float hitPoints = 100;
    float maximumHitPoints = 200;  // healing stops here
    bool invulnerable = false;
    bool showHpUnderZero = true;  // false: damage to a dead player clamps hitPoints to 0
    bool regenerateHealth = false;
    float maxRegenHealth = 100;
    float healthRegenDelay = 7;  // s after the last damage
    float healthRegenRate = 25;  // points/s
    float timeLastDamaged = 0;
    engine::Ref<engine::Transform> lastAttacker;  // who dealt that damage, if anyone: the HUD points at him
    float gotHitTimer = -1;  // earliest game time of the next pain sound
    engine::Color PainColor = engine::Color::White();
    engine::Color painFadeColor = engine::Color::White();
    float painScreenKickAmt = 0.016f;

    bool allowBulletTime = true;
    float bulletTimeSpeed = 0.35f;  // time scale during slow motion
    float sloMoMoveSpeed = 2;       // walker speed factor while the action toggles slow motion
    bool bulletTimeActive = false;
    bool bullettimefxstate = false;  // the enter sound was played
    float initialFixedTime = 0.02f;  // physics step at time scale 1

    bool restarting = false;
    bool blockState = false;  // the last hit was blocked

    // Aiming down the sights. The sights' button works as zoomMode says (ButtonMode.h).
    bool zoomed = false;
    ButtonMode zoomMode = ButtonMode::Both;
    float zoomDelay = 0.4f;
    float zoomStart = 0, zoomEnd = 0;
    bool zoomBtnState = false;  // the aim condition held in the last frame
    float zoomStopTime = -1;    // when aiming last ended; the crosshair returns 0.2 s later

    float hitTime = -10;
    bool hitMarkerState = false;

    // Water states of the kit's swimming, which this game's levels do not have.
    bool drowning = false;
    bool holdingBreath = false;

    // HUD. Health and HealthPersent show a fixed 500-point scale.
    engine::Ref<engine::Image> Health;
    engine::Ref<engine::Text> HealthPersent;
    engine::Ref<engine::Text> HealthText, HealthText2, healthUiText;
    engine::Ref<engine::Image> painFadeObj;
    engine::Ref<engine::Image> levelLoadFadeObj;
    engine::Ref<engine::GameObject> crosshairUiObj;
    engine::Ref<engine::GameObject> waveUiObj;

    engine::Ref<engine::AudioSource> otherfx;
    engine::Ref<engine::AudioSource> hitmarkfx;
    engine::Ref<engine::AudioClip> painLittle, painBig, painDrown, die, dieDrown;
    engine::Ref<engine::AudioClip> enterBulletTimeFx, exitBulletTimeFx;
    engine::Ref<engine::AudioClip> jumpfx, catchBreath;

    // The other player components; those left unset are taken from this object and its
    // children when the player starts.
    engine::Ref<InputControl> InputComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<engine::Transform> mainCamTransform;
    // The weapon rack, found below the player when unset, and the enemies' registry, found on
    // "NPC Manager".
    engine::Ref<WeaponRack> PlayerWeaponsComponent;
    engine::Ref<engine::Behaviour> NPCRegistryComponent;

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
