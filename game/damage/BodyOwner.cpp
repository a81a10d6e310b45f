/*
 * Registers BodyOwner as a Behaviour, with no fields of its own.
 */
#include "game/damage/BodyOwner.h"

namespace game {

void BodyOwner::Describe(engine::TypeInfo<BodyOwner>& t) { t.base<engine::Behaviour>(); }

}  // namespace game
