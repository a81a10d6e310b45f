#pragma once
// Turns the touch-controls layer into one set of per-frame input flags and axis values that
// the other player components read: movement and look, trigger and weapon actions, zoom, use,
// slow motion and pause. Also carries an auto-fire switch that holds the trigger while the
// screen centre rests on an enemy.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace game {

class FPSPlayer;

class InputControl : public engine::Behaviour {
public:
    ENGINE_TYPE(InputControl);

    // Button flags, recomputed every frame (fireHold carries over; see Update).
    bool fireHold = false, firePress = false, reloadPress = false, fireModePress = false;
    bool jumpHold = false, jumpPress = false, crouchHold = false, proneHold = false;
    bool sprintHold = false, zoomHold = false, zoomPress = false;
    bool leanLeftHold = false, leanRightHold = false;
    bool useHold = false, usePress = false, usePressUp = false;
    bool toggleCameraHold = false, toggleCameraDown = false, grenadeHold = false;
    bool deadzonePress = false, meleePress = false, flashlightPress = false;
    bool holsterPress = false, dropPress = false, bulletTimePress = false;
    // Present for the kit's readers; no control sets them in this game.
    bool moveHold = false, movePress = false, throwHold = false;
    bool helpPress = false, menuPress = false, pausePress = false;
    bool selectNextPress = false, selectPrevPress = false, selectGrenPress = false;
    bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false;
    bool selectWeap4Press = false, selectWeap5Press = false, selectWeap6Press = false;
    bool selectWeap7Press = false, selectWeap8Press = false, selectWeap9Press = false;
    bool selectWeap0Press = false;
    float mouseWheel = 0;

    // Digital movement: each of moveXButton, moveYButton is -1, 0 or 1.
    bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
    float moveXButton = 0, moveYButton = 0;

    float deadzone = 0.2f;       // of the stick's full deflection
    float moveX = 0, moveY = 0;  // each in [-1, 1]
    float lookX = 0, lookY = 0;

    bool xboxDpadLeftHold = false, xboxDpadRightHold = false;
    bool xboxDpadUpHold = false, xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false, xboxDpadRightPress = false;
    bool xboxDpadUpPress = false, xboxDpadDownPress = false;

    bool Autofire = false;
    engine::Ref<engine::Camera> cam;  // casts the centre ray

    // On-screen objects: stick hints, the run hint, the auto-fire toggle's two faces and the
    // manual fire buttons.
    engine::Ref<engine::GameObject> hat, hat2, btnrun, OnBtn, OffBtn, Firebtn1, Firebtn2;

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

    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Vector2 moveInput{0, 0}, lookInput{0, 0};  // sticks after the dead zone
    bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;
};

}  // namespace game
