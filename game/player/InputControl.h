#pragma once
// Turns the touch-controls layer into one set of per-frame input flags and axis values that
// the other player components read: movement and look, trigger and weapon actions, zoom, use,
// slow motion and pause. Also carries an auto-fire switch that holds the trigger while the
// screen centre rests on an enemy.
#include "engine/core/Camera.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

class FPSPlayer;

// Buttons
#define INPUT_BUTTONS(X)                                                            \
    /* Button flags, recomputed every frame (fireHold carries over; see Update). */ \
    X(bool, fireHold, false)                                                        \
    X(bool, firePress, false)                                                       \
    X(bool, reloadPress, false)                                                     \
    X(bool, fireModePress, false)                                                   \
    X(bool, jumpHold, false)                                                        \
    X(bool, jumpPress, false)                                                       \
    X(bool, crouchHold, false)                                                      \
    X(bool, proneHold, false)                                                       \
    X(bool, sprintHold, false)                                                      \
    X(bool, zoomHold, false)                                                        \
    X(bool, zoomPress, false)                                                       \
    X(bool, leanLeftHold, false)                                                    \
    X(bool, leanRightHold, false)                                                   \
    X(bool, useHold, false)                                                         \
    X(bool, usePress, false)                                                        \
    X(bool, usePressUp, false)                                                      \
    X(bool, toggleCameraHold, false)                                                \
    X(bool, toggleCameraDown, false)                                                \
    X(bool, grenadeHold, false)                                                     \
    X(bool, deadzonePress, false)                                                   \
    X(bool, meleePress, false)                                                      \
    X(bool, flashlightPress, false)                                                 \
    X(bool, holsterPress, false)                                                    \
    X(bool, dropPress, false)                                                       \
    X(bool, bulletTimePress, false)

// Kit buttons
#define INPUT_KIT_BUTTONS(X)                                                \
    /* Present for the kit's readers; no control sets them in this game. */ \
    X(bool, moveHold, false)                                                \
    X(bool, movePress, false)                                               \
    X(bool, throwHold, false)                                               \
    X(bool, helpPress, false)                                               \
    X(bool, menuPress, false)                                               \
    X(bool, pausePress, false)                                              \
    X(bool, selectNextPress, false)                                         \
    X(bool, selectPrevPress, false)                                         \
    X(bool, selectGrenPress, false)                                         \
    X(bool, selectWeap1Press, false)                                        \
    X(bool, selectWeap2Press, false)                                        \
    X(bool, selectWeap3Press, false)                                        \
    X(bool, selectWeap4Press, false)                                        \
    X(bool, selectWeap5Press, false)                                        \
    X(bool, selectWeap6Press, false)                                        \
    X(bool, selectWeap7Press, false)                                        \
    X(bool, selectWeap8Press, false)                                        \
    X(bool, selectWeap9Press, false)                                        \
    X(bool, selectWeap0Press, false)                                        \
    X(float, mouseWheel, 0)

// Movement
#define INPUT_MOVEMENT(X)                                                   \
    /* Digital movement: each of moveXButton, moveYButton is -1, 0 or 1. */ \
    X(bool, leftHold, false)                                                \
    X(bool, rightHold, false)                                               \
    X(bool, forwardHold, false)                                             \
    X(bool, backHold, false)                                                \
    X(float, moveXButton, 0)                                                \
    X(float, moveYButton, 0)                                                \
    X(float, deadzone, 0.2f) /* of the stick's full deflection */           \
    X(float, moveX, 0)                                                      \
    X(float, moveY, 0) /* each in [-1, 1] */                                \
    X(float, lookX, 0)                                                      \
    X(float, lookY, 0)

// Dpad
#define INPUT_DPAD(X)                  \
    X(bool, xboxDpadLeftHold, false)   \
    X(bool, xboxDpadRightHold, false)  \
    X(bool, xboxDpadUpHold, false)     \
    X(bool, xboxDpadDownHold, false)   \
    X(bool, xboxDpadLeftPress, false)  \
    X(bool, xboxDpadRightPress, false) \
    X(bool, xboxDpadUpPress, false)    \
    X(bool, xboxDpadDownPress, false)

// On screen
#define INPUT_ON_SCREEN(X)                                                                       \
    X(bool, Autofire, false)                                                                     \
    X(engine::Ref<engine::Camera>, cam, {}) /* casts the centre ray */                           \
    /* On-screen objects: stick hints, the run hint, the auto-fire toggle's two faces and the */ \
    /* manual fire buttons. */                                                                   \
    X(engine::Ref<engine::GameObject>, hat, {})                                                  \
    X(engine::Ref<engine::GameObject>, hat2, {})                                                 \
    X(engine::Ref<engine::GameObject>, btnrun, {})                                               \
    X(engine::Ref<engine::GameObject>, OnBtn, {})                                                \
    X(engine::Ref<engine::GameObject>, OffBtn, {})                                               \
    X(engine::Ref<engine::GameObject>, Firebtn1, {})                                             \
    X(engine::Ref<engine::GameObject>, Firebtn2, {})

// Run-time state of its own, described for scenarios and tools
#define INPUT_STATE(X)                                                                      \
    X(engine::Ref<FPSPlayer>, FPSPlayerComponent, {})                                       \
    X(engine::Vector2, moveInput, (engine::Vector2{0, 0}))                                  \
    X(engine::Vector2, lookInput, (engine::Vector2{0, 0})) /* sticks after the dead zone */ \
    X(bool, xbdpLstate, false)                                                              \
    X(bool, xbdpRstate, false)                                                              \
    X(bool, xbdpUstate, false)                                                              \
    X(bool, xbdpDstate, false)

class InputControl : public engine::Behaviour {
public:
    ENGINE_TYPE(InputControl);
    ENGINE_FIELDS(INPUT_BUTTONS)
    ENGINE_FIELDS(INPUT_KIT_BUTTONS)
    ENGINE_FIELDS(INPUT_MOVEMENT)
    ENGINE_FIELDS(INPUT_DPAD)
    ENGINE_FIELDS(INPUT_ON_SCREEN)

    void Start() override;
    void Update() override;

    // Bound to the auto-fire toggle button.
    void Autofirecheck();
    // Quadratic stick response scaled to the frame: at 60 frames a second a full deflection
    // gives 1 per frame.
    static float AccelerateInput(float input);

private:
    void ReadDigitalMovement();
    void ShowHints();
    void ReadSticks();
    void CentreRay();
    void ReadDpad();
    void ReadButtons();
    void ToggleSlowMotion();

    ENGINE_FIELDS(INPUT_STATE)
};

}  // namespace game
