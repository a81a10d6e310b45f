/*
 * Offers one hit to the body and the hit zone on the struck object and counts the parts that took
 * it.
 */
#include "game/damage/HitEnemy.h"

#include "game/damage/BodyOwner.h"
#include "game/damage/CharacterDamage.h"
#include "game/damage/LocationDamage.h"

namespace game {

namespace {
// A part without an owner counts as not moving, so livingOnly passes it over.
bool Moves(const BodyOwner* owner) {
    return owner && owner->enabled();
}
}  // namespace

int HitEnemy(engine::GameObject* target, const Hit& hit, bool livingOnly) {
    if (!target) return 0;
    int took = 0;
    // Held weakly: the body's death may take the zone's object with it.
    engine::Ref<LocationDamage> zone = target->GetComponent<LocationDamage>();
    if (auto* body = target->GetComponent<CharacterDamage>();
        body && (!livingOnly || Moves(target->GetComponent<BodyOwner>()))) {
        body->ApplyDamage(hit);
        ++took;
    }
    if (zone && (!livingOnly || Moves(zone->AIComponent.get()))) {
        zone->ApplyDamage(hit);
        ++took;
    }
    return took;
}

}  // namespace game
