/*
 * Describes the wave's kill count to the engine; spawners raise it.
 */
#include "game/soldiers/WaveManager.h"

namespace game {

void WaveManager::Describe(engine::TypeInfo<WaveManager>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, WAVE_FIELDS);
}

}  // namespace game
