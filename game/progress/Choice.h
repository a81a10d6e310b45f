#pragma once
// The three choices that travel from the menu scene to the level scene: environment, mission
// and gun. They belong to the program run: 0 when it starts, kept across scene loads, never
// saved. They are declared here, in the progress layer, so the level scene can read them
// without depending on the menus; the menu controller and the gun carousel inherit these
// holders, so `Vonk_MenuScript::Env` and `Weapon_Selection::current_Gun` name the same values
// everywhere.
#include "engine/core/Reflection.h"

namespace game::choice {

struct Vonk_MenuScript {
    ENGINE_TYPE(Vonk_MenuScript);
    static inline int Env = 0;         // 0 desert, 1 snow; other values leave the level as authored
    static inline int LevelIndex = 0;  // mission within the environment, 0..9
};

// The mission gun carousel pages through this many guns; `current_Gun` is one of them.
inline constexpr int kCarouselGuns = 4;

struct Weapon_Selection {
    ENGINE_TYPE(Weapon_Selection);
    static inline int current_Gun = 0;  // carousel index of the gun the mission starts with
};

}  // namespace game::choice
