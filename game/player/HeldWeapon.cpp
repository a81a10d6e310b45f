/*
 * Registers WeaponRack with the engine's type system as a Behaviour.
 */
#include "game/player/HeldWeapon.h"

namespace game {

void WeaponRack::Describe(engine::TypeInfo<WeaponRack>& t) { t.base<engine::Behaviour>(); }

}  // namespace game
