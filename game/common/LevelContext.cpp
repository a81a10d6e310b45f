/*
 * Keeps one LevelContext for the whole program, built on first use.
 */
#include "game/common/LevelContext.h"

namespace game {

LevelContext& Level() {
    static LevelContext level;
    return level;
}

}  // namespace game
