#include "game/weapons/AimView.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/common/LevelContext.h"
#include "game/player/FPSPlayer.h"
#include "game/player/SmoothMouseLook.h"
#include "game/settings/Options.h"
#include "game/settings/Settings.h"
#include "game/weapons/Sights.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace Mathf = engine::Mathf;

namespace {
constexpr float kScopeShownAt = 0.9f;  // of the way: the gun has reached the eye
}

void AimView::Describe(engine::TypeInfo<AimView>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, AIM_VIEW_FIELDS);
}

float AimView::Eased(float a) {
    a = Mathf::Clamp01(a);
    return a * a * (3.0f - 2.0f * a);
}

void AimView::LateUpdate() {
    WeaponBehavior* held = Level().held.get();
    Sights* sights = held ? held->GetComponent<Sights>() : nullptr;
    if (Sights* previous = last_.get(); previous && previous != sights) {
        previous->transform()->SetLocalPosition(previous->hipPosition);
        aim = 0;  // a switch lowers the gun; the new one starts at the hip
    }
    last_ = sights;

    const bool aiming = sights && player && player->zoomed;
    if (engine::Time::timeScale > 0) {
        const float step = easeSeconds > 0 ? engine::Time::unscaledDeltaTime / easeSeconds : 1.0f;
        aim = Mathf::MoveTowards(aim, aiming ? 1.0f : 0.0f, step);
    }
    const float e = Eased(aim);
    // The player's field of view at the hip; each gun's sights narrow it in proportion.
    const float hip = float(settings::Whole(settings::opt::fov));
    const float fov = sights ? sights->aimFov * (hipFov > 0 ? hip / hipFov : 1.0f) : hip;
    if (view) view->fieldOfView = Mathf::Lerp(hip, fov, e);
    const float aimTurn = sights ? sights->lookScale * settings::Value(settings::opt::aim) : 1.0f;
    if (look) look->sensitivityAmt = look->sensitivity * Mathf::Lerp(1.0f, aimTurn, e);
    if (!sights) {
        if (scope) scope->SetActive(false);
        return;
    }
    const bool throughScope = sights->scoped && aim >= kScopeShownAt;
    if (scope && scope->activeSelf() != throughScope) scope->SetActive(throughScope);
    sights->transform()->SetLocalPosition(glm::mix(sights->hipPosition, sights->aimPosition, e));
    // Through the scope the gun itself is out of sight: its parts would fill the view.
    for (engine::Transform* part : sights->transform()->children())
        if (part->gameObject()->name == "Model") part->gameObject()->SetActive(!throughScope);
}

}  // namespace game
