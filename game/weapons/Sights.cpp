#include "game/weapons/Sights.h"

#include "engine/core/Transform.h"

namespace game {

void Sights::Describe(engine::TypeInfo<Sights>& t) {
    t.base<engine::Behaviour>()
        .field("aimFov", &Sights::aimFov)
        .field("lookScale", &Sights::lookScale)
        .field("aimPosition", &Sights::aimPosition)
        .field("scoped", &Sights::scoped)
        .field("hipPosition", &Sights::hipPosition);
}

void Sights::Awake() { hipPosition = transform()->localPosition; }

}  // namespace game
