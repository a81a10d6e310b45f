#pragma once
// Moves the player's body, a capsule on a rigid body, from the input flags: walking, sprinting
// with stamina, strafing, crouching, lying prone, jumping and landing. Movement is force-based:
// each physics step gives the body the difference between a target velocity and its own as a
// velocity change, capped per step; gravity does the rest.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Layers.h"
#include "game/player/ButtonMode.h"

namespace game {

class FPSPlayer;
class InputControl;
class SmoothMouseLook;

class FPSRigidBodyWalker : public engine::Behaviour {
public:
    ENGINE_TYPE(FPSRigidBodyWalker);

    // ---- settings (units per second unless said) ----
    float walkSpeed = 4, sprintSpeed = 9;
    float moveSpeedMult = 1;  // factor on walkSpeed; slow motion sets it
    float jumpSpeed = 4;      // rescaled for the capsule at start
    float swimSpeed = 4, climbSpeed = 4;
    float backwardSpeedPercentage = 0.6f, strafeSpeedPercentage = 0.8f;
    float crouchSpeedPercentage = 0.55f, proneSpeedPercentage = 0.45f;
    float zoomSpeedPercentage = 0.6f;
    float diagonalStrafeAmt = 0.7071f;
    float InputLerpSpeed = 12;
    int maxVelocityChange = 5;  // per physics step, per horizontal axis
    bool allowSprinting = true, allowJumping = true, allowCrouch = true, allowProne = true;
    ButtonMode sprintMode = ButtonMode::Both;
    bool forwardSprintOnly = true, jumpCancelsSprint = false;
    bool limitedSprint = true;
    float staminaForSprint = 5;  // s of sprint on a full stamina
    bool sprintRegenWait = true;
    float sprintRegenTime = 3;  // s after running out before the stamina refills
    bool catchBreathSound = true;
    float crouchDelay = 0.57f, proneDelay = 0.8f;  // s between two stance changes
    float antiBunnyHopFactor = 0.35f;              // s on the ground before the next jump
    float standingCapsuleheight = 2, crouchingCapsuleHeight = 1.25f;
    float standingCamHeight = 0.89f, crouchingCamHeight = 0.45f, proneCamHeight = -0.2f;
    bool lowerMoveFriction = true;
    int slopeLimit = 40;  // degrees
    float maxStepHeight = 0.8f, stepHeight = 0.17f;
    float fallDamageThreshold = 5.5f, fallDamageMultiplier = 2;
    int clipMask = masks::WalkerClip;
    engine::Ref<engine::AudioClip> landfx;

    // ---- state ----
    bool crouched = false, prone = false, sprintActive = false, grounded = false;
    bool jumping = false, moving = false, proneMove = false, hideWeapon = false;
    bool cancelSprint = false, canRun = false;
    float inputX = 0, inputY = 0, inputXSmoothed = 0, inputYSmoothed = 0;
    float speed = 4;
    float speedAmtX = 1, speedAmtY = 1, crouchSpeedAmt = 1, proneSpeedAmt = 1, zoomSpeedAmt = 1;
    bool zoomSpeed = false;  // aiming slows the walk
    float limitStrafeSpeed = 1;
    float staminaForSprintAmt = 5;
    bool staminaDepleted = false;
    float sprintStart = 0, sprintEnd = 0, sprintStopTime = 0, sprintDelay = 0.4f;
    bool sprintBtnState = false;  // "Sprint" was held at the last physics step
    bool jumpBtn = true;
    float jumpTimer = 0, landStartTime = 0, airTime = 0;
    float lastCrouchTime = -10, lastProneTime = -10;
    bool crouchBtnState = false, proneBtnState = false;
    float midPos = 0.89f;       // target camera height
    float camDampSpeed = 0.1f;  // s the camera takes to reach midPos
    float capsuleCheckRadius = 0, capsuleCastHeight = 0, playerHeightMod = 0;
    float fallStartLevel = 0;
    bool falling = false;
    bool landSoundArmed = false;  // a landing may play its sound (after 0.2 s in the air)
    bool tooSteep = false;
    std::string groundTag;  // tag of the ground underfoot, for the landing sounds
    bool inWater = false, belowWater = false, swimming = false, climbing = false;
    bool canWaterJump = true;
    // Leaning belongs to the kit; enemies read these values, which stay at rest here.
    float leanAmt = 0;
    engine::Ref<engine::GameObject> leanObj;
    engine::Ref<engine::Collider> leanCol;
    float dropTime = 0;

    engine::Ref<engine::CapsuleCollider> capsule;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<engine::Animator> cameraAnimator;  // "CamJump", "CamLand" triggers

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // The landing rule: a sound beyond 2 units, damage beyond fallDamageThreshold, nothing in
    // water. `fallDistance` is how far the player came down since leaving the ground.
    void CalculateFallingDamage(float fallDistance);

private:
    void GroundTest();
    void MovementInput();
    void Sprint();
    void Stamina();
    void Speed();
    void Move();
    void Friction();
    void Heights();
    void Stances();
    void Crouch();
    void Prone();
    void Jump();
    void FollowCamera();
    bool Fits(float height) const;
    void SetCapsuleHeight(float height);
    engine::Transform* Camera() const;

    float cameraVelocity_ = 0;  // SmoothDamp state of the camera height
};

}  // namespace game
