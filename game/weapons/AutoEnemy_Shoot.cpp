/*
 * Casts a ray forward on each frame while autoshot is on, and fires the held weapon when the ray
 * meets a collider tagged as a hit box. The two button handlers set autoshot and swap the toggle's
 * faces.
 */
#include "game/weapons/AutoEnemy_Shoot.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "game/common/Layers.h"
#include "game/common/Show.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {
// Switches only the image component, so the object stays active; a null object or one without an
// image is ignored.
void ShowImage(engine::GameObject* go, bool shown) {
    if (auto* image = go ? go->GetComponent<engine::Image>() : nullptr) image->SetEnabled(shown);
}
}  // namespace

void AutoEnemy_Shoot::Describe(engine::TypeInfo<AutoEnemy_Shoot>& t) {
    t.base<engine::Behaviour>()
        .op("AutoShotBtn", &AutoEnemy_Shoot::AutoShotBtn)
        .op("AutoShootOff", &AutoEnemy_Shoot::AutoShootOff);
    ENGINE_DESCRIBE(t, AUTOFIRE_FIELDS);
}

void AutoEnemy_Shoot::Start() {
    autoshot = false;
}

void AutoEnemy_Shoot::AutoShotBtn() {
    autoshot = true;
    Show(AutoOn, false);
    Show(AutoOff, true);
}

void AutoEnemy_Shoot::AutoShootOff() {
    autoshot = false;
    Show(AutoOn, true);
    Show(AutoOff, false);
    // Update hides these whenever its ray hits something, so switching off has to bring them back.
    for (auto& c : controls) Show(c, true);
}

// Null past the end of the list, so callers must check the result.
engine::GameObject* AutoEnemy_Shoot::Crosshair(size_t index) const {
    return index < croshier.size() ? croshier[index].get() : nullptr;
}

void AutoEnemy_Shoot::Update() {
    if (!autoshot) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform()->position(), transform()->forward(), hit, kReach))
        return;
    for (auto& c : controls) Show(c, false);
    engine::Collider* target = hit.collider.get();
    if (target && target->CompareTag(tags::HitBox)) {
        if (auto* image = Crosshair(1) ? Crosshair(1)->GetComponent<engine::Image>() : nullptr)
            image->color = engine::Color::Red();
        // Called on each frame the ray stays on a hit box; no pause between shots is kept here.
        if (WeaponBehavior* weapon = WeaponBehavior::Instanc.get()) weapon->Fire();
        return;
    }
    // The ray met something other than a hit box: entry 1 becomes the player's crosshair and entry
    // 0 is hidden.
    if (FPSPlayer* player = FPSPlayer::Instan.get()) player->crosshairUiObj = Crosshair(1);
    ShowImage(Crosshair(1), true);
    ShowImage(Crosshair(0), false);
}

}  // namespace game
