#pragma once
// Keyboard and mouse buttons as the game reads them: each physical key by its engine key name
// (by position, so WASD stays under the left hand on any layout), and the input actions it
// holds.
#include <SDL_scancode.h>

#include <string_view>
#include <vector>

namespace app::desktop {

// "W", "Alpha1", "LeftShift"...; empty for a key the engine has no name for.
std::string_view KeyNameOf(SDL_Scancode code);
// "Mouse0" left, "Mouse1" right, "Mouse2" middle; empty for other buttons.
std::string_view MouseKeyNameOf(int sdlButton);
// The actions a key (by engine key name) holds while it is down.
std::vector<std::string_view> ActionsOf(std::string_view keyName);

}  // namespace app::desktop
