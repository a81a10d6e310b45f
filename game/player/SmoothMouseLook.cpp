#include "game/player/SmoothMouseLook.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/InputControl.h"
#include "game/settings/Options.h"
#include "game/settings/Settings.h"

namespace game {

namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {
// For this many seconds after playerMovedTime the view takes its target directly, without
// smoothing.
constexpr float kMovedSnapSeconds = 0.1f;
}

void SmoothMouseLook::Describe(engine::TypeInfo<SmoothMouseLook>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, LOOK_FIELDS);
    ENGINE_DESCRIBE(t, LOOK_STATE);
}

void SmoothMouseLook::Start() {
    if (!playerTransform) playerTransform = transform()->parent();
    if (!InputComponent && playerTransform)
        InputComponent = playerTransform->GetComponentInParent<InputControl>();
    if (!InputComponent)
        engine::Log("SmoothMouseLook on '{}': no InputControl", gameObject()->name);
    // Yaw and pitch of zero mean this rotation; TurnView multiplies onto it each time instead of
    // adding to the last view.
    originalRotation = transform()->rotation();
}

void SmoothMouseLook::Update() {
    // Paused or frozen: the view holds still.
    if (Time::timeScale <= 0 || Time::smoothDeltaTime <= 0) return;
    Accumulate();
    TurnView();
}

void SmoothMouseLook::Accumulate() {
    float stepX = 0, stepY = 0;
    // With no steps the rest still runs, so recoil and the limits keep working while the input is
    // ignored.
    if (!dzAiming && InputComponent) {
        stepX = InputComponent->lookX * sensitivityAmt * Time::timeScale;
        stepY = InputComponent->lookY * sensitivityAmt * Time::timeScale;
        if (invertVerticalLook) stepY = -stepY;
    }
    rotationX += stepX;
    rotationY += stepY;
    // Recoil that would carry the view past a limit becomes part of the aim, so the clamp
    // below holds the view itself at the limit.
    if (recoilY > maximumY - stepY) {
        rotationY += recoilY;
        recoilY = 0;
    }
    if (recoilX > maximumX - stepX) {
        rotationX += recoilX;
        recoilX = 0;
    }
    // Wrapping comes before the clamp: with limits of -360 and 360, a yaw of 365 becomes 5, the
    // same heading, and turning never hits a stop.
    if (rotationX < -360) rotationX += 360;
    if (rotationX > 360) rotationX -= 360;
    rotationX = Mathf::Clamp(rotationX, minimumX, maximumX);
    // The limits shift by the recoil so that the sum stays in range: with maximumY 85 and recoilY
    // 10, rotationY stops at 75 and inputY at 85.
    rotationY = Mathf::Clamp(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = rotationY + recoilY;
}

void SmoothMouseLook::TurnView() {
    const Quaternion yaw = engine::AngleAxis(rotationX + recoilX, engine::Vec3::up);
    const Quaternion pitch = engine::AngleAxis(rotationY + recoilY, -engine::Vec3::right);
    const Quaternion target = originalRotation * yaw * pitch;
    Quaternion view = target;
    const bool smooth = settings::On(settings::opt::smoothing);
    if (smooth && Time::time - playerMovedTime >= kMovedSnapSeconds) {
        // The share of the remaining turn made this frame: 0.35 at 60 frames a second with the
        // default speed and timeScale 1, 0.7 at 30. Update has already turned away a timeScale of
        // zero, which would divide by zero here.
        float t = smoothSpeed * Time::smoothDeltaTime * 60.0f / Time::timeScale;
        view = glm::slerp(transform()->rotation(), target, Mathf::Clamp01(t));
    }
    if (playerTransform) {
        // The body takes the yaw of the view's right vector, which stays level at any pitch.
        Vector3 right = view * engine::Vec3::right;
        // A yaw of 90 degrees carries the right vector to (0, 0, -1), and atan2(1, 0) gives 90
        // back.
        float bodyYaw = std::atan2(-right.z, right.x) * Mathf::Rad2Deg;
        Quaternion body = engine::AngleAxis(bodyYaw, engine::Vec3::up);
        // An unchanged body is left alone: every write is a teleport for its rigid body.
        if (engine::Angle(playerTransform->rotation(), body) > 1e-3f)
            playerTransform->SetRotation(body);
    }
    // Written after the body, which is the camera's parent by default, so the body's turn does not
    // carry the view along.
    transform()->SetRotation(view);
}

}  // namespace game
