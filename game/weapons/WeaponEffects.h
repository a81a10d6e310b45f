#pragma once
// The impact effects of shots, shared by the player's weapons and the enemies' guns: blood on
// flesh, a puff on anything else, and a bullet mark left on solid surfaces. Each comes from its
// own pool entry; an entry index below 0 leaves that effect out.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"

namespace game {

#define EFFECTS_FIELDS(X)                                                 \
    X(int, bloodPoolIndex, -1)                                            \
    X(int, impactPoolIndex, -1)                                           \
    X(int, markPoolIndex, -1)                                             \
    /* Effects asked for since the level started, for tools and tests. */ \
    X(int, bloodShown, 0)                                                 \
    X(int, impactsShown, 0)                                               \
    X(int, marksLeft, 0)

class WeaponEffects : public engine::Behaviour {
public:
    ENGINE_TYPE(WeaponEffects);

    ENGINE_FIELDS(EFFECTS_FIELDS)

    void ImpactEffects(const engine::RaycastHit& hit, bool flesh);
};

}  // namespace game
