#pragma once
// The player's view while aiming: eases the camera's field of view from the hip to the held
// gun's sights and back, slows the look by the sights' scale, brings the gun from the hip to
// the eye, and through a scope shows the scope's overlay instead of the gun. Aiming itself
// (`FPSPlayer.zoomed`) is the player's; this only shows it.
#include "engine/core/Camera.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

class FPSPlayer;
class Sights;
class SmoothMouseLook;

#define AIM_VIEW_FIELDS(X)                                                                     \
    X(engine::Ref<FPSPlayer>, player, {})                                                      \
    X(engine::Ref<engine::Camera>, view, {})                                                   \
    X(engine::Ref<SmoothMouseLook>, look, {})                                                  \
    X(engine::Ref<engine::GameObject>, scope, {}) /* the scope's overlay */                    \
    X(float, hipFov, 60.0f) /* degrees the sights were set for; "opt.look.fov" scales them */ \
    X(float, easeSeconds, 0.18f)                  /* from the hip to fully aimed, real time */ \
    X(float, aim, 0)                              /* 0 at the hip, 1 fully aimed */

class AimView : public engine::Behaviour {
public:
    ENGINE_TYPE(AimView);

    ENGINE_FIELDS(AIM_VIEW_FIELDS)

    void LateUpdate() override;

    // The eased share of the way to fully aimed for `aim` in [0, 1].
    static float Eased(float aim);

private:
    engine::Ref<Sights> last_;  // the sights last shown, put back at the hip on a switch
};

}  // namespace game
