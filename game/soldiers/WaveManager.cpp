#include "game/soldiers/WaveManager.h"

namespace game {

void WaveManager::Describe(engine::TypeInfo<WaveManager>& t) {
    t.base<engine::Behaviour>().field("killedNpcs", &WaveManager::killedNpcs);
}

}  // namespace game
