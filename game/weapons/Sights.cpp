/*
 * Registers the sights' fields and, on waking, keeps the authored place as the hip position.
 */
#include "game/weapons/Sights.h"

#include "engine/core/Transform.h"

namespace game {

void Sights::Describe(engine::TypeInfo<Sights>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, SIGHTS_FIELDS);
}

void Sights::Awake() { hipPosition = transform()->localPosition(); }

}  // namespace game
