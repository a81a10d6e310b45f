#pragma once
// The player's held weapon as the player components read it. The weapon rack is reached by
// its described fields ("CurrentWeaponBehaviorComponent" and the weapon's own fields), so the
// vitals and the walker do not depend on the weapons' code; without a rack or a held weapon
// every question gets its fallback answer.
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class HeldWeapon {
public:
    // `rack` is the player's weapon rack; null reads as "no weapon".
    explicit HeldWeapon(const engine::Behaviour* rack);

    bool present() const { return weapon_ != nullptr; }
    bool Flag(std::string_view field, bool fallback = false) const;
    float Number(std::string_view field, float fallback = 0.0f) const;
    // Runs a described operation of the weapon that takes no argument; false without one.
    bool Call(std::string_view operation) const;

private:
    engine::Object* weapon_ = nullptr;
};

}  // namespace game
