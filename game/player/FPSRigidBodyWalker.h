/*
 * Declares a movement component whose settings, state and links are macro lists, each entry giving
 * a type, a name and a starting value. The private methods pass their results along through the
 * state fields instead of arguments, so a physics step is a fixed chain in which later stages read
 * what earlier ones wrote. Crouched, prone and jumping are plain flags that this chain acts on to
 * choose speed, height and vertical pull. Of the links, the body and the capsule are required; the
 * step goes on without the others when they are empty.
 */
#pragma once
// Moves the player's body, a capsule on a rigid body, from the input flags: walking, sprinting
// with stamina, strafing, crouching, lying prone, jumping and landing. Movement is force-based:
// each physics step gives the body the difference between a target velocity and its own as a
// velocity change, capped per step; gravity does the rest.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Layers.h"
#include "game/player/ButtonMode.h"

namespace game {

// Ref members and pointers need no more than these names here. FPSPlayer.h in turn only names the
// walker, so neither header has to include the other.
class FPSPlayer;
class InputControl;
class SmoothMouseLook;

// Settings (units per second unless said)
#define WALKER_SETTINGS(X)                                                            \
    X(float, walkSpeed, 4)                                                            \
    X(float, sprintSpeed, 9)                                                          \
    X(float, moveSpeedMult, 1) /* factor on walkSpeed; slow motion sets it */         \
    X(float, jumpSpeed, 4)     /* rescaled for the capsule at start */                \
    X(float, swimSpeed, 4)                                                            \
    X(float, climbSpeed, 4)                                                           \
    X(float, backwardSpeedPercentage, 0.6f)                                           \
    X(float, strafeSpeedPercentage, 0.8f)                                             \
    X(float, crouchSpeedPercentage, 0.55f)                                            \
    X(float, proneSpeedPercentage, 0.45f)                                             \
    X(float, zoomSpeedPercentage, 0.6f)                                               \
    X(float, diagonalStrafeAmt, 0.7071f)                                              \
    X(float, InputLerpSpeed, 12)                                                      \
    X(int, maxVelocityChange, 5) /* per physics step, per horizontal axis */          \
    X(bool, allowSprinting, true)                                                     \
    X(bool, allowJumping, true)                                                       \
    X(bool, allowCrouch, true)                                                        \
    X(bool, allowProne, true)                                                         \
    X(ButtonMode, sprintMode, ButtonMode::Both)                                       \
    X(bool, forwardSprintOnly, true)                                                  \
    X(bool, jumpCancelsSprint, false)                                                 \
    X(bool, limitedSprint, true)                                                      \
    X(float, staminaForSprint, 5) /* s of sprint on a full stamina */                 \
    X(bool, sprintRegenWait, true)                                                    \
    X(float, sprintRegenTime, 3) /* s after running out before the stamina refills */ \
    X(bool, catchBreathSound, true)                                                   \
    X(float, crouchDelay, 0.57f)                                                      \
    X(float, proneDelay, 0.8f)          /* s between two stance changes */            \
    X(float, antiBunnyHopFactor, 0.35f) /* s on the ground before the next jump */    \
    X(float, standingCapsuleheight, 2)                                                \
    X(float, crouchingCapsuleHeight, 1.25f)                                           \
    X(float, standingCamHeight, 0.89f)                                                \
    X(float, crouchingCamHeight, 0.45f)                                               \
    X(float, proneCamHeight, -0.2f)                                                   \
    X(bool, lowerMoveFriction, true)                                                  \
    X(int, slopeLimit, 40) /* degrees */                                              \
    X(float, maxStepHeight, 0.8f)                                                     \
    X(float, stepHeight, 0.17f)                                                       \
    X(float, fallDamageThreshold, 5.5f)                                               \
    X(float, fallDamageMultiplier, 2)                                                 \
    X(int, clipMask, masks::WalkerClip)                                               \
    X(engine::Ref<engine::AudioClip>, landfx, {})

// State
#define WALKER_STATE(X)                                                                        \
    X(bool, crouched, false)                                                                   \
    X(bool, prone, false)                                                                      \
    X(bool, sprintActive, false)                                                               \
    X(bool, grounded, false)                                                                   \
    X(bool, jumping, false)                                                                    \
    X(bool, moving, false)                                                                     \
    X(bool, proneMove, false)                                                                  \
    X(bool, hideWeapon, false)                                                                 \
    X(bool, cancelSprint, false)                                                               \
    X(bool, canRun, false)                                                                     \
    X(float, inputX, 0)                                                                        \
    X(float, inputY, 0)                                                                        \
    X(float, inputXSmoothed, 0)                                                                \
    X(float, inputYSmoothed, 0)                                                                \
    X(float, speed, 4)                                                                         \
    X(float, speedAmtX, 1)                                                                     \
    X(float, speedAmtY, 1)                                                                     \
    X(float, crouchSpeedAmt, 1)                                                                \
    X(float, proneSpeedAmt, 1)                                                                 \
    X(float, zoomSpeedAmt, 1)                                                                  \
    X(bool, zoomSpeed, false) /* aiming slows the walk */                                      \
    X(float, limitStrafeSpeed, 1)                                                              \
    X(float, staminaForSprintAmt, 5)                                                           \
    X(bool, staminaDepleted, false)                                                            \
    X(float, sprintStart, 0)                                                                   \
    X(float, sprintEnd, 0)                                                                     \
    X(float, sprintStopTime, 0)                                                                \
    X(float, sprintDelay, 0.4f)                                                                \
    X(bool, sprintBtnState, false) /* "Sprint" was held at the last physics step */            \
    X(bool, jumpBtn, true)                                                                     \
    X(float, jumpTimer, 0)                                                                     \
    X(float, landStartTime, 0)                                                                 \
    X(float, airTime, 0)                                                                       \
    X(float, lastCrouchTime, -10)                                                              \
    X(float, lastProneTime, -10)                                                               \
    X(bool, crouchBtnState, false)                                                             \
    X(bool, proneBtnState, false)                                                              \
    X(float, midPos, 0.89f)      /* target camera height */                                    \
    X(float, camDampSpeed, 0.1f) /* s the camera takes to reach midPos */                      \
    X(float, capsuleCheckRadius, 0)                                                            \
    X(float, capsuleCastHeight, 0)                                                             \
    X(float, playerHeightMod, 0)                                                               \
    X(float, fallStartLevel, 0)                                                                \
    X(bool, falling, false)                                                                    \
    X(bool, landSoundArmed, false) /* a landing may play its sound (after 0.2 s in the air) */ \
    X(bool, tooSteep, false)                                                                   \
    X(std::string, groundTag, {}) /* tag of the ground underfoot, for the landing sounds */    \
    X(bool, inWater, false)                                                                    \
    X(bool, belowWater, false)                                                                 \
    X(bool, swimming, false)                                                                   \
    X(bool, climbing, false)                                                                   \
    X(bool, canWaterJump, true)

// Kit leaning
#define WALKER_KIT_LEANING(X)                                                             \
    /* Leaning belongs to the kit; enemies read these values, which stay at rest here. */ \
    X(float, leanAmt, 0)                                                                  \
    X(engine::Ref<engine::GameObject>, leanObj, {})                                       \
    X(engine::Ref<engine::Collider>, leanCol, {})                                         \
    X(float, dropTime, 0)

// Links
#define WALKER_LINKS(X)                                     \
    X(engine::Ref<engine::CapsuleCollider>, capsule, {})    \
    X(engine::Ref<engine::Rigidbody>, body, {})             \
    X(engine::Ref<FPSPlayer>, FPSPlayerComponent, {})       \
    X(engine::Ref<InputControl>, InputComponent, {})        \
    X(engine::Ref<SmoothMouseLook>, MouseLookComponent, {}) \
    X(engine::Ref<engine::Animator>, cameraAnimator, {}) /* "CamJump", "CamLand" triggers */

// Start rewrites some settings in place: it rescales jumpSpeed, shrinks the capsule's radius and
// clamps the percentages. A second run on the same object would scale again, taking a jumpSpeed of
// 4 first to 3.57 and then to 3.19. Code that changes jumpSpeed later has to give the already
// scaled value.
class FPSRigidBodyWalker : public engine::Behaviour {
public:
    ENGINE_TYPE(FPSRigidBodyWalker);
    // An entry added to one of the four lists becomes a field here and is covered by Describe
    // without further edits. A new list needs its own line in both places.
    ENGINE_FIELDS(WALKER_SETTINGS)
    ENGINE_FIELDS(WALKER_STATE)
    ENGINE_FIELDS(WALKER_KIT_LEANING)
    ENGINE_FIELDS(WALKER_LINKS)

    void Start() override;
    // Does nothing at time scale 0 or without body and capsule. The sprint button is sampled as
    // held or not held, so a press and release that both fall between two steps leave no trace
    // here.
    void FixedUpdate() override;
    void Update() override;

    // The landing rule: a sound beyond 2 units, damage beyond fallDamageThreshold, nothing in
    // water. `fallDistance` is how far the player came down since leaving the ground.
    void CalculateFallingDamage(float fallDistance);

private:
    // Runs first, because Sprint and Move need the new grounded. groundTag and inWater are
    // refreshed only on contact; in the air they keep the values of the last ground.
    void GroundTest();
    // Keeps two versions of each axis: inputX and inputY are the current wish and drive the choice
    // of speed factors and friction, while the smoothed pair gives Move its direction and lets
    // starts and stops ease.
    void MovementInput();
    // sprintActive is the wish to sprint, canRun whether the player really runs in this step. A
    // jump with jumpCancelsSprint off clears only canRun, so the run resumes on landing without
    // another press, provided nothing else cancelled it.
    void Sprint();
    // Counts in seconds. Sprinting 2 s of 5 leaves 3, and 2 s without running fill it up again.
    // Running dry is different while sprintRegenWait is on: nothing comes back until
    // sprintRegenTime after the run ended, then the full amount at once. With limitedSprint off
    // the count is left alone.
    void Stamina();
    // Settles the base speed and, separately, five slowdown factors that Move multiplies. Walking
    // backwards while aiming ends at 4 * 0.6 * 0.6 = 1.44 units per second.
    void Speed();
    // Applies no force at 1 hit point or less, during a restart, on ground too steep or too long
    // in the air; the body is then left to its momentum, gravity and contacts.
    void Move();
    // Low friction while moving keeps the capsule from dragging against the force of Move; high
    // friction at rest helps it hold on a slope. With lowerMoveFriction off the collider's
    // friction stays as it is, though moving and proneMove are still updated.
    void Friction();
    // Picks midPos and the capsule height from the stance. prone is tested before crouched, so
    // with both flags set the player lies. Only the capsule is resized here; midPos is just a
    // target for the camera.
    void Heights();
    void Stances();
    void Crouch();
    void Prone();
    void Jump();
    void FollowCamera();
    bool Fits(float height) const;
    void SetCapsuleHeight(float height);
    // Null when there is neither a mouse look nor a player with a main camera, so callers check
    // before using it.
    engine::Transform* Camera() const;

    // Has to persist between calls: SmoothDamp continues from the velocity it left, and clearing
    // it in mid-move would make the camera hitch.
    float cameraVelocity_ = 0;  // SmoothDamp state of the camera height
};

}  // namespace game
