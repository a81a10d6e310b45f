// The walker's frame: the stances (crouch and prone, when the capsule fits), the jump, the
// camera following the body and the damage of a fall. The physics step is in
// FPSRigidBodyWalker.cpp.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/common/SoundAt.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/HeldWeapon.h"
#include "game/player/InputControl.h"

namespace game {

namespace Mathf = engine::Mathf;
using engine::Time;
using engine::Vector3;

namespace {
constexpr float kLandingAfterJump = 0.1f;  // s
constexpr float kFloorClearance = 0.05f;   // room tests start this far above the feet
}  // namespace

void FPSRigidBodyWalker::Update() {
    if (!body || !capsule) return;
    // Refreshed before Stances, because Fits tests with this radius. Being a tenth slimmer than
    // the body, the test capsule does not count a wall the player merely brushes as a lack of
    // room.
    capsuleCheckRadius = 0.9f * capsule->radius;
    Stances();
    if (allowJumping) Jump();
    FollowCamera();
}

void FPSRigidBodyWalker::Stances() {
    const InputControl* in = InputComponent.get();
    if (!in) return;
    // Presses are taken as the change from the last frame's hold. The states are stored before any
    // stance is tried, so a press refused by the delay or a low ceiling is spent, not retried
    // while the button stays down.
    const bool crouchPressed = in->crouchHold && !crouchBtnState;
    const bool pronePressed = in->proneHold && !proneBtnState;
    crouchBtnState = in->crouchHold;
    proneBtnState = in->proneHold;
    const bool standUp = sprintActive || swimming || climbing;
    if (allowCrouch) {
        if (crouchPressed && Time::time - lastCrouchTime > crouchDelay) Crouch();
        if (crouched && standUp && Fits(standingCapsuleheight)) crouched = false;
    }
    if (allowProne && grounded) {
        if (pronePressed && Time::time - lastProneTime > proneDelay) Prone();
        if (prone && standUp && Fits(standingCapsuleheight)) prone = false;
    }
    if (in->jumpHold && (crouched || prone) && Fits(standingCapsuleheight)) {
        crouched = prone = false;
        landStartTime = Time::time;  // so the same press does not jump as well
    }
}

// Steps through the stances: standing goes down to a crouch, prone comes up to a crouch, and a
// crouch stands up. Only rising needs room. A refused rise returns before the time is stamped, so
// it does not start the delay again.
void FPSRigidBodyWalker::Crouch() {
    if (!crouched && !prone) {
        crouched = true;
        sprintActive = false;
    } else if (prone) {
        if (!Fits(crouchingCapsuleHeight)) return;
        prone = false;
        crouched = true;
    } else {
        if (!Fits(standingCapsuleheight)) return;
        crouched = false;
    }
    lastCrouchTime = Time::time;
    camDampSpeed = 0.1f;
}

// Going down works from standing or crouching without a room test; getting up skips the crouch and
// needs full standing room.
void FPSRigidBodyWalker::Prone() {
    if (!prone) {
        prone = true;
        crouched = false;
        sprintActive = false;
    } else {
        if (!Fits(standingCapsuleheight)) return;
        prone = false;
    }
    lastProneTime = Time::time;
    camDampSpeed = 0.2f;
}

// Whether a capsule of `height` standing on the player's feet is clear of the level.
bool FPSRigidBodyWalker::Fits(float height) const {
    // Feet are half the capsule's height below its centre, which assumes an upright, unscaled
    // body. With r 0.45, feet at 0 and height 2, the sphere centres are at 0.5 and 1.55, so the
    // test spans 0.05 to 2.0.
    const Vector3 centre = transform()->TransformPoint(capsule->center);
    const float feet = centre.y - capsule->height * 0.5f;
    const float r = capsuleCheckRadius;
    const float bottom = feet + r + kFloorClearance;
    // A height too small for two spheres collapses to a single one instead of putting the top
    // below the bottom.
    const float top = std::max(bottom, feet + height - r);
    return !engine::Physics::CheckCapsule({centre.x, bottom, centre.z}, {centre.x, top, centre.z},
                                          r, clipMask, engine::QueryTriggerInteraction::Ignore);
}

void FPSRigidBodyWalker::Jump() {
    const InputControl* in = InputComponent.get();
    if (!in) return;
    const float now = Time::time;
    const bool rested = now - landStartTime > antiBunnyHopFactor;
    // Re-arms only once the button is seen released after the rest time.
    if (!in->jumpHold && rested) jumpBtn = true;

    const FPSPlayer* player = FPSPlayerComponent.get();
    const HeldWeapon* weapon = player ? player->CurrentWeapon() : nullptr;
    const bool aimBlocks = player && player->zoomed && !(weapon && weapon->CanJumpZoom());
    // Only from the ground, and once per press: a press in the air never jumps.
    if (in->jumpPress && !aimBlocks && jumpBtn && grounded && !jumping && !crouched && !prone &&
        !belowWater && canWaterJump && !climbing && rested && (!tooSteep || inWater)) {
        jumpTimer = now;
        jumpBtn = false;
        jumping = true;
        if (engine::Transform* cam = Camera(); cam && player)
            PlaySoundAt(player->jumpfx, cam->position(), 1, 0);
        if (cameraAnimator) cameraAnimator->SetTrigger("CamJump");
        const float gravity = std::fabs(engine::Physics::gravity().y);
        // Launch speed for a given rise, v = sqrt(2gh), so jumpSpeed acts as a height: 1.2 under
        // gravity 9.81 gives about 4.85 units per second, whatever the body's mass.
        body->AddForce({0, std::sqrt(2 * jumpSpeed * gravity), 0},
                       engine::ForceMode::VelocityChange);
        return;
    }
    // Still rising means the ground test only sees the floor below: not a landing yet.
    if (jumping && grounded && now - jumpTimer > kLandingAfterJump && body->velocity().y <= 0) {
        if (cameraAnimator) cameraAnimator->SetTrigger("CamLand");
        jumping = false;
        jumpBtn = false;
    }
}

void FPSRigidBodyWalker::FollowCamera() {
    engine::Transform* cam = Camera();
    if (!cam || Time::deltaTime <= 0) return;
    Vector3 p = cam->localPosition();
    // camDampSpeed is a smoothing time, so prone's 0.2 moves the view more slowly than crouch's
    // 0.1. cameraVelocity_ must persist between frames.
    p.y = Mathf::SmoothDamp(p.y, midPos, cameraVelocity_, camDampSpeed, Time::deltaTime);
    cam->SetLocalPosition(p);
}

void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
    if (!std::isfinite(fallDistance) || inWater) return;
    if (fallDistance > 2) {
        if (engine::Transform* cam = Camera(); cam && landSoundArmed) {
            PlaySoundAt(landfx, cam->position(), 1, 0);
            // Disarmed once played, so further calls stay silent until the flag is set again.
            landSoundArmed = false;
        }
        if (cameraAnimator) cameraAnimator->SetTrigger("CamLand");
    }
    // The whole fall counts, not just the excess: with threshold 6 and multiplier 2, a fall of 7
    // costs 14.
    if (fallDistance > fallDamageThreshold && fallDamageMultiplier > 0 && FPSPlayerComponent)
        FPSPlayerComponent->ApplyDamage(fallDamageMultiplier * fallDistance, nullptr, false);
}

}  // namespace game
