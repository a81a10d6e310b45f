/*
 * Registers the menu's static choices with the type description, by name, so reflection can reach
 * them.
 */
#include "game/progress/Choice.h"

namespace game::choice {

void Vonk_MenuScript::Describe(engine::TypeInfo<Vonk_MenuScript>& t) {
    t.stat("Env", &Vonk_MenuScript::Env).stat("LevelIndex", &Vonk_MenuScript::LevelIndex);
}

void Weapon_Selection::Describe(engine::TypeInfo<Weapon_Selection>& t) {
    t.stat("current_Gun", &Weapon_Selection::current_Gun);
}

}  // namespace game::choice
