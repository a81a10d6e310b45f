/*
 * Adjusts one soldier and its gun in place from lists indexed by mission, or by environment for
 * sight. The factors multiply the current values, so a second Apply on the same soldier would
 * compound them.
 */
#include "game/soldiers/SoldierTuning.h"

#include "engine/core/Random.h"
#include "game/progress/Choice.h"
#include "game/soldiers/AI.h"

namespace game {

namespace {
// An index outside the list gives the fallback, 1 for factors and 0 for additions, which leaves
// the value unchanged.
template <typename T>
T Entry(const std::vector<T>& list, int mission, T fallback) {
    return mission >= 0 && mission < int(list.size()) ? list[size_t(mission)] : fallback;
}
}  // namespace

void SoldierTuning::Describe(engine::TypeInfo<SoldierTuning>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, SOLDIER_TUNING_FIELDS);
}

void SoldierTuning::Apply(AI& ai) const {
    const int mission = choice::Vonk_MenuScript::LevelIndex;
    const float range = Entry(rangeScale, mission, 1.0f);
    ai.attackRange *= range;
    ai.listenRange *= range;
    ai.shootRange *= range;
    const float sight = Entry(sightScale, choice::Vonk_MenuScript::Env, 1.0f);
    // Sight comes on top of the mission's range: factors 1.2 and 0.5 leave 0.6 of attackRange.
    ai.attackRange *= sight;
    const float speed = Entry(speedScale, mission, 1.0f);
    ai.runSpeed *= speed;
    ai.walkSpeed *= speed;
    if (NPCAttack* gun = ai.NPCAttackComponent.get()) {
        gun->damage *= Entry(damageScale, mission, 1.0f);
        gun->inaccuracy *= Entry(inaccuracyScale, mission, 1.0f);
        gun->burstShots += Entry(extraBurstShots, mission, 0);
    }
    const float hunt = Entry(hunterChance, mission, 0.0f);
    if (hunt > 0 && engine::Random::value() < hunt) ai.huntPlayer = true;
}

}  // namespace game
