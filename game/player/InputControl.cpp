/*
 * Polls buttons, sticks, mouse and touch once a frame and leaves the results in fields for other
 * components to read. Update fixes the order: digital movement comes before the sticks that add to
 * it, the centre ray before the fire trigger, and slow motion last because it needs this frame's
 * bullet time press. fireHold and the D-pad latches carry over from one frame to the next. Without
 * an FPSPlayer, or while it restarts, no input is read.
 */
#include "game/player/InputControl.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/common/Layers.h"
#include "game/common/Show.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/settings/Applied.h"
#include "game/settings/Options.h"

namespace game {

using engine::Input;
using engine::Vector2;

namespace {

// Below `deadzone` the stick reads as centred; beyond it the rest of the travel is stretched
// over the whole range, so a stick at 0.6 with a dead zone of 0.2 gives 0.5.
Vector2 DeadZone(Vector2 v, float deadzone) {
    // Works on the length of the vector, not on each axis, so the stick's direction is kept. The
    // test against 0 guards the division when the dead zone itself is 0. A diagonal longer than 1
    // comes out above 1.
    float length = glm::length(v);
    if (length < deadzone || length <= 0.0f) return {0, 0};
    return v / length * ((length - deadzone) / (1.0f - deadzone));
}

// -1, 0 or 1 from a pair of opposite buttons; both held cancel out.
float Digital(bool negative, bool positive) {
    return negative == positive ? 0.0f : (positive ? 1.0f : -1.0f);
}

// One D-pad direction: held while the axis points its way, pressed in the first such frame.
void DpadDirection(bool pointing, bool& hold, bool& press, bool& latch) {
    // The latch holds the previous frame's state, so it must be written after the press is worked
    // out. Over three frames of pointing no, yes, yes, the press reads false, true, false while
    // the hold stays true.
    hold = pointing;
    press = pointing && !latch;
    latch = pointing;
}

}  // namespace

// The lists that declare the fields in the header also describe them here, so a field added to a
// list needs no change in this method, while a new list needs its own line.
void InputControl::Describe(engine::TypeInfo<InputControl>& t) {
    t.base<engine::Behaviour>().op("Autofirecheck", &InputControl::Autofirecheck);
    ENGINE_DESCRIBE(t, INPUT_BUTTONS);
    ENGINE_DESCRIBE(t, INPUT_KIT_BUTTONS);
    ENGINE_DESCRIBE(t, INPUT_MOVEMENT);
    ENGINE_DESCRIBE(t, INPUT_DPAD);
    ENGINE_DESCRIBE(t, INPUT_ON_SCREEN);
    ENGINE_DESCRIBE(t, INPUT_STATE);
}

void InputControl::Start() {
    FPSPlayerComponent = GetComponent<FPSPlayer>();
}

void InputControl::Update() {
    // Only fireHold is cleared on this path; the other fields keep the values of the last full
    // frame.
    if (!FPSPlayerComponent || FPSPlayerComponent->restarting) {
        fireHold = false;
        return;
    }
    ReadDigitalMovement();
    ShowHints();
    ReadSticks();
    // Runs before the trigger is read, so a fire button held this frame sets fireHold again after
    // the ray has cleared it.
    CentreRay();
    // The trigger is only ever set here; what clears it is the centre ray or a restart.
    if (Input::GetAxisRaw("Xbox R Trigger") > 0.1f || Input::GetButton("Fire")) fireHold = true;
    zoomHold = Input::GetAxisRaw("Xbox L Trigger") > 0.1f || Input::GetButton("Zoom");
    ReadDpad();
    ReadButtons();
    ToggleSlowMotion();
}

void InputControl::ReadDigitalMovement() {
    leftHold = Input::GetButton("Left");
    rightHold = Input::GetButton("Right");
    forwardHold = Input::GetButton("Forward");
    backHold = Input::GetButton("Back");
    moveXButton = Digital(leftHold, rightHold);
    moveYButton = Digital(backHold, forwardHold);
}

// Read before this frame's values are worked out, so the hints follow the previous frame.
void InputControl::ShowHints() {
    // A held forward button gives 1 and passes. With a dead zone of 0.2, a stick pushed straight
    // forward has to go beyond 0.92, since (0.92 - 0.2) / 0.8 is 0.9.
    Show(btnrun, moveY > 0.9f);
    Show(hat, !sprintHold);
    Show(hat2, sprintHold);
}

void InputControl::ReadSticks() {
    moveInput =
        DeadZone({Input::GetAxis("Joystick Move X"), Input::GetAxis("Joystick Move Y")}, deadzone);
    // The look stick is squared before the dead zone is applied, unlike the move stick. At 60
    // frames a second a deflection of 0.4 becomes 0.16, which a dead zone of 0.2 still reads as
    // centred.
    lookInput = DeadZone({AccelerateInput(Input::GetAxis("Joystick Look X")),
                          AccelerateInput(Input::GetAxis("Joystick Look Y"))},
                         deadzone);
    // Buttons and stick add up, so the sum needs the clamp: forward at 1 with the stick at 0.5
    // gives 1, while back at -1 with the same stick gives -0.5.
    moveX = engine::Mathf::Clamp(moveXButton + moveInput.x, -1.0f, 1.0f);
    moveY = engine::Mathf::Clamp(moveYButton + moveInput.y, -1.0f, 1.0f);
    // Each device turns the view by the player's own sensitivity for it, per axis.
    namespace opt = settings::opt;
    using settings::Turn;
    // The devices are summed without a clamp, so using two at once turns the view by both amounts.
    lookX = Input::GetAxisRaw("Mouse X") * Turn(opt::mouseX, opt::invertX) +
            Input::GetAxisRaw("Touch Look X") * Turn(opt::touchX, opt::invertX) +
            lookInput.x * Turn(opt::padX, opt::invertX);
    lookY = Input::GetAxisRaw("Mouse Y") * Turn(opt::mouseY, opt::invertY) +
            Input::GetAxisRaw("Touch Look Y") * Turn(opt::touchY, opt::invertY) +
            lookInput.y * Turn(opt::padY, opt::invertY);
}

void InputControl::CentreRay() {
    // With no camera, or when the ray hits nothing, fireHold stays as it was.
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ViewportPointToRay({0.5f, 0.5f, 0.0f}), hit)) return;
    engine::Collider* c = hit.collider.get();
    bool enemy = c && (c->CompareTag(tags::HitBox) || c->CompareTag(tags::Flesh));
    // A hit without a collider counts as no enemy. On an enemy with auto-fire off, fireHold is
    // left alone, so this branch neither starts nor stops the fire.
    if (!enemy)
        fireHold = false;
    else if (Autofire)
        fireHold = true;
}

void InputControl::ReadDpad() {
    float x = Input::GetAxis("Xbox Dpad X");
    float y = Input::GetAxis("Xbox Dpad Y");
    // Each direction has its own latch; sharing one would let the first direction swallow the
    // press of the next.
    DpadDirection(x > 0, xboxDpadRightHold, xboxDpadRightPress, xbdpRstate);
    DpadDirection(x < 0, xboxDpadLeftHold, xboxDpadLeftPress, xbdpLstate);
    DpadDirection(y > 0, xboxDpadUpHold, xboxDpadUpPress, xbdpUstate);
    DpadDirection(y < 0, xboxDpadDownHold, xboxDpadDownPress, xbdpDstate);
}

// In the order of the action table; the trigger, zoom hold and D-pad are read above.
void InputControl::ReadButtons() {
    mouseWheel = Input::GetAxis("Mouse Scroll Wheel");
    firePress = Input::GetButtonDown("Fire");
    zoomPress = Input::GetButtonDown("Zoom");
    reloadPress = Input::GetButtonDown("Reload");
    fireModePress = Input::GetButtonDown("Fire Mode");
    jumpHold = Input::GetButton("Jump");
    jumpPress = Input::GetButtonDown("Jump");
    crouchHold = Input::GetButton("Crouch");
    proneHold = Input::GetButton("Prone");
    sprintHold = Input::GetButton("Sprint");
    leanLeftHold = Input::GetButton("Lean Left");
    leanRightHold = Input::GetButton("Lean Right");
    useHold = Input::GetButton("Use");
    usePress = Input::GetButtonDown("Use");
    usePressUp = Input::GetButtonUp("Use");
    toggleCameraHold = Input::GetButton("Toggle Camera");
    toggleCameraDown = Input::GetButtonDown("Toggle Camera");
    grenadeHold = Input::GetButton("Throw Grenade");
    meleePress = Input::GetButtonDown("Melee Attack");
    flashlightPress = Input::GetButtonDown("Toggle Flashlight");
    holsterPress = Input::GetButtonDown("Holster Weapon");
    dropPress = Input::GetButtonDown("Drop Weapon");
    bulletTimePress = Input::GetButtonDown("Bullet Time");
    deadzonePress = Input::GetButtonDown("Toggle Deadzone Aiming");
    helpPress = Input::GetButtonDown("Help");
    menuPress = Input::GetButtonDown("Main Menu");
    pausePress = Input::GetButtonDown("Pause");
    selectNextPress = Input::GetButtonDown("Select Next Weapon");
    selectPrevPress = Input::GetButtonDown("Select Previous Weapon");
    selectGrenPress = Input::GetButtonDown("Select Next Grenade");
    static constexpr const char* kSlotActions[] = {
        "Select Weapon 1", "Select Weapon 2", "Select Weapon 3", "Select Weapon 4",
        "Select Weapon 5", "Select Weapon 6", "Select Weapon 7", "Select Weapon 8",
        "Select Weapon 9", "Select Weapon 0"};
    // Must stay in the same order as kSlotActions, because the loop pairs the two by index: 0 is
    // weapon 1 and 9 is weapon 0.
    bool* slots[] = {&selectWeap1Press, &selectWeap2Press, &selectWeap3Press, &selectWeap4Press,
                     &selectWeap5Press, &selectWeap6Press, &selectWeap7Press, &selectWeap8Press,
                     &selectWeap9Press, &selectWeap0Press};
    for (int i = 0; i < 10; ++i) *slots[i] = Input::GetButtonDown(kSlotActions[i]);
}

void InputControl::ToggleSlowMotion() {
    FPSPlayer& player = *FPSPlayerComponent;
    // The player needs no null check, as Update returns early without one. Acting on the press,
    // not a hold, flips the mode once per push.
    if (!bulletTimePress || !player.allowBulletTime) return;
    player.bulletTimeActive = !player.bulletTimeActive;
    // The multiplier never falls below 1: a sloMoMoveSpeed of 0.8 gives 1 and 1.5 gives 1.5.
    // Leaving slow motion puts it back to 1. Without a walker the mode still switches.
    if (auto* walker = player.FPSWalkerComponent.get())
        walker->moveSpeedMult =
            player.bulletTimeActive ? std::max(player.sloMoMoveSpeed, 1.0f) : 1.0f;
}

// The flag flips first and the buttons follow its new value: with auto-fire on, OffBtn shows while
// OnBtn and both manual fire buttons hide. fireHold is untouched until the next centre ray.
void InputControl::Autofirecheck() {
    Autofire = !Autofire;
    Show(OffBtn, Autofire);
    Show(OnBtn, !Autofire);
    Show(Firebtn1, !Autofire);
    Show(Firebtn2, !Autofire);
}

float InputControl::AccelerateInput(float input) {
    // Multiplying by the absolute value squares the size but keeps the sign, so at 60 frames a
    // second -0.5 gives -0.25. At 120 frames a second each frame gets half as much.
    return input * std::fabs(input) * engine::Time::smoothDeltaTime * 60.0f;
}

}  // namespace game
