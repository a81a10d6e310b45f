// Registers the game's types by name, so content files and scenarios find them.
#include "game/GameTypes.h"

#include "game/progress/Choice.h"

namespace game {

void RegisterGameTypes() {
    engine::TypeOf<choice::Vonk_MenuScript>();
    engine::TypeOf<choice::Weapon_Selection>();
}

}  // namespace game
