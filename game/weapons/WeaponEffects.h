#pragma once
// The looks of shots, shared by the player's weapons and the enemies' guns: blood on flesh,
// dust on anything else (sparks too where it is metal), a bullet mark left on solid surfaces,
// and tracers. They are for the eye only (engine/render/Effects): nothing here moves the game.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"

namespace game {

#define EFFECTS_FIELDS(X)                                                 \
    X(float, markSize, 0.1f) /* metres across a bullet mark */            \
    /* Effects asked for since the level started, for tools and tests. */ \
    X(int, bloodShown, 0)                                                 \
    X(int, impactsShown, 0)                                               \
    X(int, marksLeft, 0)                                                  \
    X(int, tracersShown, 0)

class WeaponEffects : public engine::Behaviour {
public:
    ENGINE_TYPE(WeaponEffects);

    ENGINE_FIELDS(EFFECTS_FIELDS)

    void ImpactEffects(const engine::RaycastHit& hit, bool flesh);
    void TracerEffect(const engine::Vector3& from, const engine::Vector3& to);
};

}  // namespace game
