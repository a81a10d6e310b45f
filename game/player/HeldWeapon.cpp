#include "game/player/HeldWeapon.h"

#include "engine/core/Reflection.h"

namespace game {

HeldWeapon::HeldWeapon(const engine::Behaviour* rack) {
    engine::Ref<engine::Behaviour> current;
    if (engine::ReadField(rack, "CurrentWeaponBehaviorComponent", current)) weapon_ = current.get();
}

bool HeldWeapon::Flag(std::string_view field, bool fallback) const {
    bool value = fallback;
    return engine::ReadField(weapon_, field, value) ? value : fallback;
}

float HeldWeapon::Number(std::string_view field, float fallback) const {
    float value = fallback;
    return engine::ReadField(weapon_, field, value) ? value : fallback;
}

bool HeldWeapon::Call(std::string_view operation) const {
    if (!weapon_) return false;
    const engine::OpDesc* op = engine::TypeOfObject(weapon_).FindOp(operation);
    if (!op || op->arg != engine::Kind::None) return false;
    op->call(weapon_, {});
    return true;
}

}  // namespace game
