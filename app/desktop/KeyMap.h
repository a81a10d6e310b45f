#pragma once
// Keys, mouse buttons and controller buttons by their engine key names, as the game reads
// them and binds them to actions (game/player/Bindings). Keyboard keys go by position, so WASD
// stays under the left hand on any layout.
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <string_view>

namespace app::desktop {

// "W", "Alpha1", "LeftShift"...; empty for a key the engine has no name for.
std::string_view KeyNameOf(SDL_Scancode code);
// "Mouse0" left, "Mouse1" right, "Mouse2" middle; empty for other buttons.
std::string_view MouseKeyNameOf(int sdlButton);
// "PadA", "PadLB", "PadL3", "PadStart"...; empty for the D-pad (the game reads it as axes)
// and buttons the game has no name for.
std::string_view PadKeyNameOf(SDL_GameControllerButton button);

}  // namespace app::desktop
