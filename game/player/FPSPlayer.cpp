/*
 * Keeps the player's points, aiming and slow motion, with the labels, sounds and camera effects
 * that follow from them. Each frame Update shows the health, regenerates, settles the aim and then
 * moves the time scale. Damage comes in through ApplyDamage, whose steps run in a fixed order
 * because blockState and the reduced damage pass from the block to the feedback after it. Kits and
 * regeneration both heal through HealPlayer, which does nothing for a player below 1 point. Time
 * scale and physics step belong to the whole engine, so Start sets the scale and OnDestroy puts
 * the step back.
 */
#include "game/player/FPSPlayer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/store/Prefs.h"
#include "game/common/LevelContext.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/HeldWeapon.h"
#include "game/player/InputControl.h"
#include "game/player/ScreenFade.h"
#include "game/player/SmoothMouseLook.h"
#include "game/progress/Keys.h"

namespace game {

using engine::Time;

namespace {

constexpr float kDisplayScale = 500.0f;  // points the health bar and percentage show as full
constexpr float kPainFadeSeconds = 0.75f;
constexpr float kLevelFadeSeconds = 1.5f;
constexpr float kCrosshairReturn = 0.2f;  // s after aiming ends
// Game time slows along with the scale, so the same change takes longer in real time the lower the
// scale is.
constexpr float kTimeScaleRate = 3.0f;    // per second of game time
constexpr float kTimeScaleSnap = 0.05f;

// Layers: 2 ignore-raycast, 8 and 12 the kit's own helpers, 10 and 13 enemies, 11 the player.
constexpr int kIgnoredLayerPairs[][2] = {{11, 12}, {12, 12}, {8, 2}, {8, 13},
                                         {8, 12},  {8, 11},  {8, 10}};

// A camera-kick angle: from -100 to 100, never closer to 0 than 50 unless exactly 0.
int KickAngle() {
    // Small angles are pushed outwards so that a kick can be seen: 12 becomes 50 and -7 becomes
    // -50, while 0 and 73 stay.
    int v = engine::Random::Range(-100, 101);
    if (v >= 1 && v <= 49) return 50;
    if (v >= -50 && v <= -1) return -50;
    return v;
}

// The integer part, kept inside the int range whatever the float holds.
int WholePart(float v) {
    // Converting a float that does not fit into an int is undefined, so NaN and infinity give 0
    // and the rest is clamped to a billion either way.
    if (!std::isfinite(v)) return 0;
    return int(std::trunc(engine::Mathf::Clamp(v, -1e9f, 1e9f)));
}

void SetText(engine::Text& label, std::string text) {
    if (label.text != text) label.text = std::move(text);
}

}  // namespace

void FPSPlayer::Describe(engine::TypeInfo<FPSPlayer>& t) {
    // The casts pick the overloads that take a single float; the bare names would be ambiguous.
    t.base<engine::Behaviour>()
        .op("ApplyDamage", static_cast<void (FPSPlayer::*)(float)>(&FPSPlayer::ApplyDamage))
        .op("HealPlayer", static_cast<void (FPSPlayer::*)(float)>(&FPSPlayer::HealPlayer))
        .op("ActivateBulletTime", &FPSPlayer::ActivateBulletTime)
        .op("UpdateHitTime", &FPSPlayer::UpdateHitTime)
        .stat("Instan", &FPSPlayer::Instan);
    ENGINE_DESCRIBE(t, VITALS_HEALTH);
    ENGINE_DESCRIBE(t, VITALS_SLOW_MOTION);
    ENGINE_DESCRIBE(t, VITALS_AIMING);
    ENGINE_DESCRIBE(t, VITALS_KIT_WATER);
    ENGINE_DESCRIBE(t, VITALS_HUD);
    ENGINE_DESCRIBE(t, VITALS_SOUNDS);
    ENGINE_DESCRIBE(t, VITALS_LINKS);
}

void FPSPlayer::Start() {
    Instan = this;
    Level().player = this;
    Level().kills.Subscribe(this, [this](const Kill& kill) {
        // A kill carries a value here only when it should slow time, and that value is the
        // duration.
        if (kill.slowMotion) ActivateBulletTime(*kill.slowMotion);
    });
    // Tells OnDestroy that initialFixedTime is about to hold a real step; an object destroyed
    // before its Start must not write one back.
    started_ = true;
    // The scale outlives a scene, so a level left while paused would otherwise leave this one
    // standing still.
    Time::timeScale = 1;
    initialFixedTime = Time::fixedDeltaTime;
    for (auto& pair : kIgnoredLayerPairs) engine::Physics::IgnoreLayerCollision(pair[0], pair[1]);
    FindParts();
    if (painFadeObj) painFadeColor = painFadeObj->color;
    // Keeps the authored colours, which UpdateCounters brings back once health is above 40.
    engine::Ref<engine::Text> counters[] = {HealthText, HealthText2, healthUiText};
    for (int i = 0; i < 3; ++i)
        counterColors_[i] = counters[i] ? counters[i]->color : engine::Color::White();
    StartRoutine(FadeToClear(levelLoadFadeObj, engine::Color::Black(), kLevelFadeSeconds),
                 "LevelFade");
    if (waveUiObj) waveUiObj->SetActive(engine::Prefs::GetInt(keys::GameType) == 2);
}

// Fills only the links that are still unset. The camera comes from the mouse look, so that one has
// to be found before it.
void FPSPlayer::FindParts() {
    if (!InputComponent) InputComponent = GetComponent<InputControl>();
    if (!FPSWalkerComponent) FPSWalkerComponent = GetComponent<FPSRigidBodyWalker>();
    if (!MouseLookComponent) MouseLookComponent = GetComponentInChildren<SmoothMouseLook>();
    if (!mainCamTransform && MouseLookComponent) mainCamTransform = MouseLookComponent->transform();
    if (!otherfx) otherfx = GetComponent<engine::AudioSource>();
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = FindRack();
    if (!InputComponent) engine::Log("FPSPlayer on '{}': no InputControl", gameObject()->name);
    if (!FPSWalkerComponent)
        engine::Log("FPSPlayer on '{}': no FPSRigidBodyWalker", gameObject()->name);

    // The enemies' registry comes with the enemy AI; until a scene has one, the player goes
    // without it.
    engine::GameObject* manager = engine::GameObject::Find("NPC Manager");
    const engine::TypeDesc* registry = engine::TypeRegistry::Get().Find("NPCRegistry");
    if (manager && registry)
        NPCRegistryComponent = dynamic_cast<engine::Behaviour*>(manager->GetComponent(*registry));
    if (!NPCRegistryComponent)
        engine::Log("FPSPlayer: no NPCRegistry on an \"NPC Manager\" object");
}

// A component of a type known only by name, on this object or below it.
WeaponRack* FPSPlayer::FindRack() const {
    WeaponRack* found = nullptr;
    gameObject()->Walk([&](engine::GameObject* go) {
        // The callback cannot stop the walk, so the test is what keeps the first rack found.
        if (!found) found = go->GetComponent<WeaponRack>();
    });
    return found;
}

void FPSPlayer::OnDestroy() {
    // Slow motion shortens the physics step; the next level must not start from that.
    if (started_) Time::fixedDeltaTime = initialFixedTime;
}

void FPSPlayer::Update() {
    ShowHealth();
    Regenerate();
    Aim();
    SlowMotion();
}

HeldWeapon* FPSPlayer::CurrentWeapon() const {
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeapon() : nullptr;
}

void FPSPlayer::ShowHealth() {
    // At 250 points the bar is half full and the label reads "50 %". The label drops fractions:
    // 499 points read "99 %".
    if (Health) Health->fillAmount = hitPoints / kDisplayScale;
    if (HealthPersent)
        SetText(*HealthPersent, fmt::format("{} %", WholePart(hitPoints / (kDisplayScale / 100))));
}

void FPSPlayer::UpdateCounters() {
    engine::Ref<engine::Text> counters[] = {HealthText, HealthText2, healthUiText};
    // Halves round to even, as the counters always showed them.
    const int shown = WholePart(std::rint(hitPoints));
    for (int i = 0; i < 3; ++i) {
        if (!counters[i]) continue;
        SetText(*counters[i], std::to_string(shown));
        // Colours follow the exact points, not the rounded number: 25.4 is shown as "25" but in
        // yellow.
        if (hitPoints <= 25)
            counters[i]->color = engine::Color::Red();
        else if (hitPoints <= 40)
            counters[i]->color = engine::Color{1, 1, 0, 1};
        else
            counters[i]->color = counterColors_[i];
    }
}

void FPSPlayer::Regenerate() {
    if (!regenerateHealth || hitPoints >= maxRegenHealth) return;
    // Every hit that gets through to timeLastDamaged starts this wait again.
    if (Time::time <= timeLastDamaged + healthRegenDelay) return;
    // Capped at what is missing, so regeneration stops exactly at maxRegenHealth. At 20 points a
    // second, a frame of 0.02 s gives 0.4 points, but only 0.1 when no more than that is missing.
    HealPlayer(std::min(healthRegenRate * Time::deltaTime, maxRegenHealth - hitPoints), false);
}

void FPSPlayer::ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack) {
    // A NaN taken off the points would stay there for good, and every comparison with it would be
    // false, the death test included.
    if (!std::isfinite(damage)) {
        engine::Log("FPSPlayer.ApplyDamage: damage {} is not a number; ignored", damage);
        return;
    }
    // Below 1 point the player is already dead; returning here keeps Die from running again for
    // later hits.
    if (hitPoints < 1) {
        if (!showHpUnderZero) hitPoints = 0;
        return;
    }
    HeldWeapon* weapon = CurrentWeapon();
    const bool blockingWeapon = weapon && weapon->ZoomIsBlock();
    // Has to come before the points are taken: it lowers damage in place and sets blockState,
    // which the pain effects and the camera kick read.
    TryBlock(damage, attacker, isMeleeAttack);
    timeLastDamaged = Time::time;
    lastAttacker = attacker;
    // An invulnerable player keeps the points but still gets the sound, the flash and the kick.
    if (!invulnerable) hitPoints -= damage;
    UpdateCounters();
    PainFeedback(damage);
    KickCamera(damage);
    if (blockingWeapon) {
        // If hits break the guard, zoomed drops, and after a blocked hit blockState stays set
        // until Aim sees the button let go, so the guard needs a new press. Otherwise blockState
        // is cleared and the guard stands ready for the next hit.
        if (weapon->HitCancelsBlock())
            zoomed = false;
        else
            blockState = false;
    }
    if (hitPoints < 1) Die();
}

// Blocks only with a weapon whose zoom is a guard, while it is raised, and against a known
// attacker in front. On success it changes the caller's damage.
bool FPSPlayer::TryBlock(float& damage, engine::Transform* attacker, bool isMeleeAttack) {
    const HeldWeapon* weapon = CurrentWeapon();
    if (!weapon) return false;
    const float defense = weapon->BlockDefense();
    if (!attacker || !weapon->ZoomIsBlock() || defense <= 0 || !zoomed) return false;
    if (weapon->OnlyBlockMelee() && !isMeleeAttack) return false;
    if (Time::time <= weapon->ShootStartTime() + weapon->FireRate()) return false;  // mid-swing
    engine::Vector3 toAttacker = attacker->position() - transform()->position();
    // An attacker at the same spot has no direction, and normalizing a zero vector would give NaN.
    if (glm::length(toAttacker) <= 1e-6f) return false;
    // The dot product is the cosine of the angle to the attacker: a coverage of 0.5 blocks within
    // 60 degrees of straight ahead, 0 the whole front half.
    if (glm::dot(transform()->forward(), glm::normalize(toAttacker)) <= weapon->BlockCoverage())
        return false;
    // A defense of 0.75 lets 5 of 20 points through.
    damage *= 1 - defense;
    blockState = true;
    return true;
}

void FPSPlayer::PainFeedback(float damage) {
    if (!blockState && painFadeObj) {
        painFadeColor = PainColor;
        painFadeColor.a += engine::Random::Range(0.0f, 0.1f);
        // The running fade is stopped first, or two routines would drive the same image at once.
        StopRoutine("PainFade");
        StartRoutine(FadeToClear(painFadeObj, painFadeColor, kPainFadeSeconds), "PainFade");
    }
    // The timer spaces the cries by 0.5 to 0.75 seconds however fast hits arrive. Both ordinary
    // clips must be set, even for the drowning sound to play.
    if (holdingBreath || blockState || Time::time <= gotHitTimer || !painLittle || !painBig) return;
    const engine::Ref<engine::AudioClip>& clip =
        drowning ? painDrown : (damage > 30 || hitPoints < 40 ? painBig : painLittle);
    if (otherfx && clip) otherfx->PlayOneShot(clip);
    gotHitTimer = Time::time + engine::Random::Range(0.5f, 0.75f);
}

void FPSPlayer::KickCamera(float damage) {
    if (!mainCamTransform) return;
    engine::Transform& cam = *mainCamTransform;
    const float first = float(KickAngle());
    const float second = float(KickAngle());
    engine::Vector3 target = cam.localEulerAngles() - engine::Vector3(first, second, 0);
    // The share of the way turned towards the kicked angle. With a kick amount of 10, damage 10
    // gives 0.1 and damage 20 gives 0.2, which the clamp cuts to 0.15; aiming takes a third of it,
    // and a blocked hit always uses 0.025.
    float t = damage / (painScreenKickAmt * 10);
    const HeldWeapon* weapon = CurrentWeapon();
    if (zoomed && !(weapon && weapon->ZoomIsBlock())) t /= 3;
    if (blockState) t = 0.025f;
    // A kick amount of 0 divides by zero: with no damage that is NaN and becomes 0, with damage it
    // is infinite and ends at the cap.
    t = std::isnan(t) ? 0.0f : engine::Mathf::Clamp(t, 0.0f, 0.15f);
    cam.SetLocalRotation(glm::slerp(cam.localRotation(), engine::Euler(target), t));
}

void FPSPlayer::Die() {
    engine::Log("Player Died");
    // SlowMotion reads this flag and brings the time scale back to 1 over the next frames.
    bulletTimeActive = false;
    const engine::Ref<engine::AudioClip>& clip = drowning ? dieDrown : die;
    if (otherfx && clip) otherfx->PlayOneShot(clip, 1.0f);
    Level().playerDied.Raise();
    // Clears the last movement input, so the body does not walk on with it after death.
    if (auto* walker = FPSWalkerComponent.get()) {
        walker->inputX = 0;
        walker->inputY = 0;
        walker->cancelSprint = true;
    }
    StopRoutine("LevelFade");
}

// With a maximum of 500, healing 25 takes 490 to 500, while a player at 510 stays at 510.
void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
    (void)isHungryThirsty;  // the kit's hunger and thirst meters are not part of this game
    if (hitPoints < 1) return;
    if (!std::isfinite(healAmt)) {
        engine::Log("FPSPlayer.HealPlayer: amount {} is not a number; ignored", healAmt);
        return;
    }
    // A heal caps at the maximum but never takes away points the player already has.
    if (hitPoints + healAmt > maximumHitPoints)
        hitPoints = std::max(hitPoints, maximumHitPoints);
    else
        hitPoints += healAmt;
    UpdateCounters();
}

void FPSPlayer::Aim() {
    const bool held = InputComponent && InputComponent->zoomHold;
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool crawling = walker && walker->proneMove;
    const HeldWeapon* weapon = CurrentWeapon();
    // Anything that rules out aiming acts like letting go of the button, so a reload in hold mode
    // ends the aim, and a button still held afterwards starts it again.
    const bool canAim = held && weapon && weapon->CanZoom() && !blockState &&
                        !weapon->Reloading() && !crawling && !(walker && walker->hideWeapon);
    zoomDelay = ButtonModeDelay(zoomMode);
    ApplyButtonEdges(canAim && !zoomBtnState, !canAim && zoomBtnState, Time::time, zoomDelay,
                     Time::timeScale, zoomed, zoomStart, zoomEnd);
    // Stored after the edges are worked out, since they compare this frame with the last.
    zoomBtnState = canAim;
    if (!held) blockState = false;
    // Moving while prone ends the aim in every button mode, toggle included.
    if (crawling) zoomed = false;
    ShowCrosshair();
}

// Aiming may also end elsewhere (a hit, the sprint), so the change is seen against the last
// frame rather than inside Aim.
void FPSPlayer::ShowCrosshair() {
    if (zoomed != zoomedLastFrame_) {
        // Holds when aiming ended, or -1 when no crosshair is waiting to come back. Aiming again
        // within the 0.2 seconds therefore cancels the return.
        zoomStopTime = zoomed ? -1.0f : Time::time;
        if (zoomed && crosshairUiObj) crosshairUiObj->SetActive(false);
    }
    zoomedLastFrame_ = zoomed;
    if (zoomed || zoomStopTime < 0 || Time::time <= zoomStopTime + kCrosshairReturn) return;
    if (crosshairUiObj) crosshairUiObj->SetActive(true);
    zoomStopTime = -1;
}

void FPSPlayer::SlowMotion() {
    if (!allowBulletTime) return;
    const float scale = Time::timeScale;
    // The pitch follows the scale even at 0, so it has to be set before the pause check below.
    if (otherfx) otherfx->pitch = scale;
    if (hitmarkfx) hitmarkfx->pitch = scale;
    // At time scale 0 the game is paused: nothing here may lift that.
    if (scale <= 0 || restarting) return;
    // Scaling the step with time keeps the number of physics steps per real second: a 0.02 s step
    // becomes 0.01 s at half speed.
    Time::fixedDeltaTime = initialFixedTime * scale;
    const float step = kTimeScaleRate * Time::deltaTime;
    if (bulletTimeActive) {
        // bullettimefxstate remembers that slow motion has been entered, so the enter and exit
        // sounds play once per change and not every frame.
        if (!bullettimefxstate && otherfx && enterBulletTimeFx)
            otherfx->PlayOneShot(enterBulletTimeFx);
        bullettimefxstate = true;
        Time::timeScale = engine::Mathf::MoveTowards(scale, bulletTimeSpeed, step);
        return;
    }
    if (bullettimefxstate && otherfx && exitBulletTimeFx) otherfx->PlayOneShot(exitBulletTimeFx);
    bullettimefxstate = false;
    if (auto* walker = FPSWalkerComponent.get()) walker->moveSpeedMult = 1;
    // Close to normal speed the scale jumps to exactly 1: 0.96 is set to 1 at once, while 0.9
    // still moves by a step.
    Time::timeScale = std::fabs(scale - 1) < kTimeScaleSnap
                          ? 1.0f
                          : engine::Mathf::MoveTowards(scale, 1.0f, step);
}

void FPSPlayer::ActivateBulletTime(float duration) {
    // A second request while one is running is dropped; it does not lengthen the first.
    if (bulletTimeActive) return;
    // An infinite duration would keep the routine waiting for ever.
    if (!std::isfinite(duration)) {
        engine::Log("FPSPlayer.ActivateBulletTime: duration {} is not a number; ignored", duration);
        return;
    }
    StartRoutine(BulletTime(duration), "BulletTime");
}

engine::Routine FPSPlayer::BulletTime(float duration) {
    bulletTimeActive = true;
    const float start = Time::time;
    // Looks only every 0.1 seconds and waits before the first look, so a duration of 0.25 ends at
    // about 0.3, and even 0 lasts 0.1.
    do {
        co_await engine::Wait(0.1f);
    } while (Time::time <= start + duration);
    bulletTimeActive = false;
}

void FPSPlayer::UpdateHitTime() {
    hitTime = Time::time;
    hitMarkerState = false;
}

}  // namespace game
