#pragma once
// Something that blows up once its hit points are gone: a barrel in the level or a thrown
// grenade. The blast hurts every collider in range that it can see, less with distance, and
// pushes bodies away; another explosive in range goes up with it.
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/common/Layers.h"

namespace game {

#define EXPLOSIVE_FIELDS(X)                                                                  \
    X(float, hitPoints, 100)                                                                 \
    X(float, explosionDamage, 200) /* at the centre; none at `radius` */                     \
    X(float, damageDelay, 0.2f)    /* s from the fatal hit to the blast */                   \
    X(float, blastForce, 15)       /* impulse per kg of a body at the centre */              \
    X(float, radius, 7)                                                                      \
    /* Scenery, breakables, the player and enemies. */                                       \
    X(int, blastMask, masks::Blast)                                                          \
    X(bool, detonated, false)                                                                \
    X(int, objectPoolIndex, 0) /* more than 0: a pooled copy, returned to that pool entry */ \
    X(engine::Ref<engine::GameObject>, explosionEffect, {}) /* shown at the blast */         \
    X(engine::Ref<engine::AudioSource>, aSource, {})        /* plays the blast; own when unset */

class ExplosiveObject : public engine::Behaviour {
public:
    ENGINE_TYPE(ExplosiveObject);

    ENGINE_FIELDS(EXPLOSIVE_FIELDS)

    void Awake() override;
    void OnEnable() override;

    void ApplyDamage(float damage);
    // The damage at `distance` from the centre, 0 beyond the radius.
    float DamageAt(float distance) const;
    // The blast itself: every collider in range that the centre can see takes its share. The
    // detonation runs it after damageDelay; tools and benchmarks may run it directly.
    void Blast();

private:
    engine::Routine Detonate();
    bool Own(const engine::Collider* c) const;
    void Hurt(engine::Collider* c, float damage);
    void ShowIntact(bool intact);

    float startHitPoints_ = 100;
};

}  // namespace game
