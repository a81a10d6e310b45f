/*
 * Moves the player's rigid body, one pass per physics step. FixedUpdate probes the ground, turns
 * the input into smoothed axes, settles whether the player runs, works out a speed from several
 * slowing factors and pushes the body towards the resulting velocity; grip and capsule height
 * follow. The order matters: MovementInput still reads the canRun of the previous step, while
 * Stamina and Speed use the one Sprint has just set. Start derives the capsule, probe and jump
 * values once from the standing height, and the steps rely on them.
 */
#include "game/player/FPSRigidBodyWalker.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/common/Layers.h"
#include "game/common/SoundAt.h"
#include "game/player/FPSPlayer.h"
#include "game/player/HeldWeapon.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"

namespace game {

namespace Mathf = engine::Mathf;
using engine::Time;
using engine::Vector3;

namespace {

constexpr float kRunAccel = 12, kWalkAccel = 16;  // base speed change per second
// Speed() may therefore rest up to 0.1 off its target.
constexpr float kSpeedSnap = 0.1f;                // a speed this close to its target stays
constexpr float kAirControl = 0.45f;              // s after leaving the ground
constexpr float kMovingInput = 0.15f;
// Low grip lets the velocity changes carry the body along; high grip holds it in place when no
// input is given.
constexpr float kMoveFriction = 0.01f, kStandFriction = 1.0f;
constexpr float kCrawlPitch = 25;          // degrees up beyond which the crawl stops
constexpr float kHeightsAfter = 0.5f;      // s into the level before stances size the capsule
constexpr float kReferenceHeight = 2.24f;  // capsule height the kit's rates are made for
constexpr float kLandSoundAfter = 0.2f;    // s in the air that arm the landing sound

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

}  // namespace

void FPSRigidBodyWalker::Describe(engine::TypeInfo<FPSRigidBodyWalker>& t) {
    using W = FPSRigidBodyWalker;
    t.base<engine::Behaviour>().op("CalculateFallingDamage", &W::CalculateFallingDamage);
    ENGINE_DESCRIBE(t, WALKER_SETTINGS);
    ENGINE_DESCRIBE(t, WALKER_STATE);
    ENGINE_DESCRIBE(t, WALKER_KIT_LEANING);
    ENGINE_DESCRIBE(t, WALKER_LINKS);
}

// Must run once only: the radius and jumpSpeed are scaled in place, so a second run would scale
// them again.
void FPSRigidBodyWalker::Start() {
    if (!body) body = GetComponent<engine::Rigidbody>();
    if (!capsule) capsule = GetComponent<engine::CapsuleCollider>();
    if (!FPSPlayerComponent) FPSPlayerComponent = GetComponent<FPSPlayer>();
    if (!InputComponent) InputComponent = GetComponent<InputControl>();
    if (!MouseLookComponent) MouseLookComponent = GetComponentInChildren<SmoothMouseLook>();
    if (!cameraAnimator && MouseLookComponent)
        cameraAnimator = MouseLookComponent->GetComponent<engine::Animator>();
    // FixedUpdate tests the same two links, so without them the component stays idle.
    if (!body || !capsule) {
        engine::Log("FPSRigidBodyWalker on '{}': needs a Rigidbody and a CapsuleCollider",
                    gameObject()->name);
        return;
    }
    // The height becomes a divisor in the jumpSpeed formula below, so it has to be above 0.
    if (standingCapsuleheight <= 0) {
        engine::Log("FPSRigidBodyWalker: standingCapsuleheight {} is not above 0; using 2",
                    standingCapsuleheight);
        standingCapsuleheight = 2;
    }
    // Contacts would otherwise tip the capsule over.
    body->SetFreezeRotation(true);
    body->SetUseGravity(true);
    capsule->height = standingCapsuleheight;
    capsule->radius *= 0.9f;
    // Taken from the radius already reduced, so 0.81 of the configured one; GroundTest narrows its
    // sphere by a further 0.9.
    capsuleCheckRadius = 0.9f * capsule->radius;
    capsuleCastHeight = 0.45f * capsule->height;
    playerHeightMod = standingCapsuleheight - kReferenceHeight;
    // The divisor equals 2.24 / height, so jumpSpeed grows in proportion to the capsule: at height
    // 2 it is divided by 1.12, at 2.24 it is unchanged.
    jumpSpeed = jumpSpeed / (1 - playerHeightMod / capsule->height);
    // Counted in seconds of running left.
    staminaForSprintAmt = staminaForSprint;
    moveSpeedMult = 1;
    sprintDelay = ButtonModeDelay(sprintMode);
    // These are factors that slow the player; above 1 they would speed him up, below 0 reverse
    // him.
    for (float* p : {&backwardSpeedPercentage, &strafeSpeedPercentage, &crouchSpeedPercentage,
                     &proneSpeedPercentage, &zoomSpeedPercentage})
        *p = Mathf::Clamp01(*p);
    speed = walkSpeed;
    midPos = standingCamHeight;
}

// Null when neither link is set, so callers have to check.
engine::Transform* FPSRigidBodyWalker::Camera() const {
    if (MouseLookComponent) return MouseLookComponent->transform();
    return FPSPlayerComponent ? FPSPlayerComponent->mainCamTransform.get() : nullptr;
}

// ---- each physics step ----

void FPSRigidBodyWalker::FixedUpdate() {
    if (Time::timeScale <= 0 || !body || !capsule) return;
    GroundTest();
    MovementInput();
    if (allowSprinting) {
        Sprint();
        Stamina();
    } else {
        // Switching sprinting off in mid-run must end the run, since Speed and the next
        // MovementInput go by canRun.
        canRun = false;
    }
    Speed();
    Move();
    Friction();
    Heights();
    if (HeldWeapon* weapon = FPSPlayerComponent ? FPSPlayerComponent->CurrentWeapon() : nullptr)
        weapon->CheckForReload();
}

// Sweeps a sphere down from the body and compares the result with the previous step to catch the
// moments of leaving the ground and landing.
void FPSRigidBodyWalker::GroundTest() {
    const Vector3 origin = transform()->position();
    const float castLength = 1.2f * capsuleCastHeight;
    engine::RaycastHit hit;
    const bool wasGrounded = grounded;
    grounded =
        engine::Physics::SphereCast(origin, 0.9f * capsuleCheckRadius, engine::Vec3::down, hit,
                                    castLength, clipMask, engine::QueryTriggerInteraction::Ignore);
    tooSteep = false;
    if (grounded) {
        // Both keep their last value in the air.
        groundTag = hit.collider ? hit.collider->tag() : std::string();
        inWater = groundTag == tags::Water;
        // Steep only when a ray straight down agrees with the swept sphere, so an edge the
        // sphere touches at an angle does not count.
        engine::RaycastHit ray;
        // The order of the tests counts: ray.normal is read only after the ray has hit. The ray is
        // longer by the check radius because the sphere reaches beyond the path of its centre.
        tooSteep = engine::Angle(hit.normal, engine::Vec3::up) > float(slopeLimit) &&
                   engine::Physics::Raycast(origin, engine::Vec3::down, ray,
                                            castLength + capsuleCheckRadius, clipMask,
                                            engine::QueryTriggerInteraction::Ignore) &&
                   engine::Angle(ray.normal, engine::Vec3::up) > float(slopeLimit);
    }
    const float now = Time::time;
    const float height = origin.y;
    if (wasGrounded && !grounded) {
        airTime = now;
        // The fall is measured from where the ground was left, not from the top of a jump: a jump
        // that lands at its starting height counts as 0.
        fallStartLevel = height;
        falling = true;
        landSoundArmed = false;
    }
    if (!grounded && now - airTime > kLandSoundAfter) landSoundArmed = true;
    if (!wasGrounded && grounded) {
        landStartTime = now;
        // The distance is negative after landing higher up: leaving at 3 and landing at 5 passes
        // -2.
        if (falling) CalculateFallingDamage(fallStartLevel - height);
        falling = false;
    }
}

void FPSRigidBodyWalker::MovementInput() {
    const float dt = Time::deltaTime;
    float moveX = 0, moveY = 0, deadzone = 0;
    if (const InputControl* in = InputComponent.get()) {
        moveX = in->moveX;
        moveY = in->moveY;
        deadzone = in->deadzone;
    }
    // Only the forward axis has the deadzone applied here.
    const float stickY = std::fabs(moveY) > deadzone ? moveY : 0.0f;
    if (!canRun)
        inputY = stickY;
    else if (forwardSprintOnly)
        inputY = 1;
    else
        inputY = stickY != 0 ? Mathf::Lerp(inputY, Sign(moveY), dt * 12) : 0.0f;
    // Running makes sideways input all or nothing: 0.5 becomes 1, 0.3 becomes 0.
    inputX = canRun ? (std::fabs(moveX) > 0.4f ? Sign(moveX) : 0.0f) : moveX;
    if (prone && MouseLookComponent && MouseLookComponent->inputY > kCrawlPitch) {
        // Forward motion stops at once, while the sideways part fades through the smoothing below.
        inputX = inputY = inputYSmoothed = 0;
    }
    if (FPSPlayerComponent && FPSPlayerComponent->restarting) inputX = inputY = 0;
    const float rate = swimming ? 3.0f : InputLerpSpeed;
    inputXSmoothed = Mathf::Lerp(inputXSmoothed, inputX, dt * rate);
    inputYSmoothed = Mathf::Lerp(inputYSmoothed, inputY, dt * rate);
    // Full input on both axes has length 1.41, so diagonal movement gets its own factor.
    limitStrafeSpeed =
        std::fabs(inputX) > 0.5f && std::fabs(inputY) > 0.5f ? diagonalStrafeAmt : 1.0f;
}

void FPSRigidBodyWalker::Sprint() {
    const InputControl* in = InputComponent.get();
    const bool held = in && in->sprintHold;
    const float moveX = in ? in->moveX : 0.0f;
    const float stickY = in && std::fabs(in->moveY) > in->deadzone ? in->moveY : 0.0f;
    const bool wantsToMove = forwardSprintOnly ? stickY > 0 : (stickY != 0 || moveX != 0);
    const float now = Time::time;

    sprintDelay = ButtonModeDelay(sprintMode);
    // Edges come from comparing with the last step, so sprintBtnState may be updated only after
    // this. A press made while not moving is used up and gives no second edge when movement
    // begins.
    const bool pressed = held && !sprintBtnState, released = !held && sprintBtnState;
    sprintBtnState = held;
    if (wantsToMove)
        ApplyButtonEdges(pressed, released, now, sprintDelay, Time::timeScale, sprintActive,
                         sprintStart, sprintEnd);
    else if (!held)
        sprintActive = false;

    // A cancelled sprint stays barred for as long as the aim button is held.
    if (!in || !in->zoomHold) cancelSprint = false;
    if (sprintActive && in) {
        const FPSPlayer* player = FPSPlayerComponent.get();
        const HeldWeapon* weapon = player ? player->CurrentWeapon() : nullptr;
        const bool cancel = in->fireHold || (in->zoomHold && weapon && weapon->CanZoom()) ||
                            (player && player->zoomed && in->fireHold) ||
                            (forwardSprintOnly && stickY <= 0) || (jumping && jumpCancelsSprint) ||
                            swimming || climbing || (weapon && weapon->MeleeActive());
        if (cancel) {
            sprintActive = false;
            cancelSprint = true;
        }
    }

    // sprintActive is what the button asks for; canRun is what the player's state permits.
    const bool run =
        grounded && sprintActive && !crouched && !prone && !cancelSprint && wantsToMove;
    if (run && FPSPlayerComponent) FPSPlayerComponent->zoomed = false;
    // Stamped only on the step the run ends; Stamina measures its recovery wait from here.
    if (!run && canRun) sprintStopTime = now;
    canRun = run;
}

void FPSRigidBodyWalker::Stamina() {
    if (!limitedSprint) return;
    const float dt = Time::deltaTime;
    if (canRun) {
        staminaForSprintAmt -= dt;
        if (staminaForSprintAmt > 0) return;
        // staminaDepleted is still false only on the first empty step, so the breath sound plays
        // once per exhaustion.
        if (!staminaDepleted && catchBreathSound && FPSPlayerComponent)
            if (engine::Transform* cam = Camera())
                PlaySoundAt(FPSPlayerComponent->catchBreath, cam->position(), 1, 0);
        staminaDepleted = true;
        // canRun stays true for the rest of this step; the next Sprint call clears it and stamps
        // sprintStopTime.
        sprintActive = false;
        cancelSprint = true;
        return;
    }
    // In this mode an emptied reserve gets nothing back until the wait is over, then refills in
    // one go.
    if (sprintRegenWait && staminaDepleted) {
        if (Time::time - sprintStopTime > sprintRegenTime) {
            staminaForSprintAmt = staminaForSprint;
            staminaDepleted = false;
        }
        return;
    }
    // Recovers one second of running per second: from 2 of 5 the reserve is full after 3 s.
    staminaForSprintAmt = std::min(staminaForSprintAmt + dt, staminaForSprint);
    if (staminaForSprintAmt >= staminaForSprint) staminaDepleted = false;
}

void FPSRigidBodyWalker::Speed() {
    const float dt = Time::deltaTime;
    const float target = canRun ? sprintSpeed : (swimming ? swimSpeed : walkSpeed * moveSpeedMult);
    if (std::fabs(speed - target) > kSpeedSnap)
        speed = Mathf::MoveTowards(speed, target, (canRun ? kRunAccel : kWalkAccel) * dt);

    zoomSpeed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    // Each factor shifts by 1 per second, so going from 1 to 0.6 takes 0.4 s.
    auto approach = [dt](float& amount, bool condition, float percentage) {
        amount = Mathf::MoveTowards(amount, condition ? percentage : 1.0f, dt);
    };
    approach(zoomSpeedAmt, zoomSpeed, zoomSpeedPercentage);
    // midPos comes from Heights in the previous step. Lying prone with a camera below standing
    // height applies this factor as well as the prone one.
    approach(crouchSpeedAmt, midPos < standingCamHeight, crouchSpeedPercentage);
    approach(proneSpeedAmt, prone, proneSpeedPercentage);
    approach(speedAmtY, inputY < 0, backwardSpeedPercentage);
    approach(speedAmtX, inputX != 0 && inputY == 0, strafeSpeedPercentage);
}

void FPSRigidBodyWalker::Move() {
    const FPSPlayer* player = FPSPlayerComponent.get();
    if (player && (player->hitPoints <= 1 || player->restarting)) return;
    const bool control = grounded || climbing || swimming || Time::time - airTime < kAirControl;
    // Without control the body keeps its momentum, and on steep ground it is left to slide.
    if (!control || (tooSteep && !climbing && !swimming)) return;

    const Vector3 local(inputXSmoothed * limitStrafeSpeed, 0, inputYSmoothed * limitStrafeSpeed);
    const float scale =
        speed * speedAmtX * speedAmtY * crouchSpeedAmt * proneSpeedAmt * zoomSpeedAmt;
    const Vector3 target = transform()->TransformDirection(local) * scale;
    Vector3 change = target - body->velocity();
    // Limits the horizontal correction per step: with a cap of 5, a gap of 8 closes by 5 now and
    // the rest later.
    const float cap = float(maxVelocityChange);
    change.x = Mathf::Clamp(change.x, -cap, cap);
    change.z = Mathf::Clamp(change.z, -cap, cap);
    // Only ever pulls the body down onto the ground; a jump's rise is left to gravity, or the
    // pull would take the jump away within a few steps.
    change.y = jumping ? 0.0f : Mathf::Clamp(change.y, -jumpSpeed, 0.0f);
    // VelocityChange ignores mass and step length, so the difference is applied directly. On an
    // upright body not jumping, rising at 2 gives -2 on y, falling at 3 gives 0.
    body->AddForce(change, engine::ForceMode::VelocityChange);
}

void FPSRigidBodyWalker::Friction() {
    // Uses the unsmoothed input, so grip returns as soon as the stick is let go.
    moving = std::fabs(inputX) > kMovingInput || std::fabs(inputY) > kMovingInput;
    proneMove = prone && moving;
    if (lowerMoveFriction) capsule->friction = moving ? kMoveFriction : kStandFriction;
}

void FPSRigidBodyWalker::Heights() {
    if (Time::timeSinceLevelLoad <= kHeightsAfter) return;
    // Works out as 4 * standing height / 2.24, so tall and short capsules take about equally long:
    // 3.57 units/s at height 2.
    const float rate = 4 * (1 + playerHeightMod / kReferenceHeight) * Time::deltaTime;
    const bool dead = FPSPlayerComponent && FPSPlayerComponent->hitPoints < 1;
    if (prone || dead) {
        midPos = proneCamHeight;
        // Set in one step, unlike crouching and standing up, which approach their height
        // gradually.
        SetCapsuleHeight(crouchingCapsuleHeight / 1.15f);
    } else if (crouched) {
        midPos = crouchingCamHeight;
        SetCapsuleHeight(Mathf::MoveTowards(capsule->height, crouchingCapsuleHeight, rate));
    } else {
        midPos = standingCamHeight;
        SetCapsuleHeight(Mathf::MoveTowards(capsule->height, standingCapsuleheight, 0.9f * rate));
    }
}

// The capsule changes about its centre; on the ground the body moves with it so the feet stay
// where they are.
void FPSRigidBodyWalker::SetCapsuleHeight(float height) {
    const float old = capsule->height;
    // Once the target height is reached, the body is no longer moved.
    if (height == old) return;
    capsule->height = height;
    // Shrinking from 2 to 1 lowers the centre by 0.5. In the air the centre stays put and both
    // ends draw in.
    if (grounded) transform()->Translate({0, (height - old) * 0.5f, 0}, engine::Space::World);
}

}  // namespace game
