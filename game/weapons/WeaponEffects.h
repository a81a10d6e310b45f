#pragma once
// The impact effects of shots, shared by the player's weapons and the enemies' guns: blood on
// flesh, a puff on anything else, and a bullet mark left on solid surfaces. Each comes from its
// own pool entry; an entry index below 0 leaves that effect out.
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"

namespace game {

class WeaponEffects : public engine::Behaviour {
public:
    ENGINE_TYPE(WeaponEffects);

    int bloodPoolIndex = -1, impactPoolIndex = -1, markPoolIndex = -1;
    // Effects asked for since the level started, for tools and tests.
    int bloodShown = 0, impactsShown = 0, marksLeft = 0;

    void ImpactEffects(const engine::RaycastHit& hit, bool flesh);
};

}  // namespace game
