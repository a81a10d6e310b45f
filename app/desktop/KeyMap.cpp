/*
 * Translates SDL's codes for keys, mouse buttons and controller buttons into fixed name strings.
 * The functions share no state, and each returns a view of a string literal, so the result stays
 * valid for the whole run. A code without a name gives an empty view, which callers have to test
 * for.
 */
#include "app/desktop/KeyMap.h"

#include <SDL_mouse.h>

namespace app::desktop {

std::string_view KeyNameOf(SDL_Scancode code) {
    // Indexed by the distance from the range's first scancode, so the order has to follow SDL's:
    // SDL_SCANCODE_C lies two after A and picks letters[2], "C".
    static const std::string_view letters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                 "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                 "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // Zero comes last because SDL numbers the row 1 to 9 and then 0: SDL_SCANCODE_0 lies nine
    // after SDL_SCANCODE_1 and picks "Alpha0".
    static const std::string_view digits[10] = {"Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5",
                                                "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Alpha0"};
    static const std::string_view functions[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                   "F7", "F8", "F9", "F10", "F11", "F12"};
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return letters[code - SDL_SCANCODE_A];
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return digits[code - SDL_SCANCODE_1];
    // SDL keeps F13 and up in a separate block, so they miss this range and end up without a name.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return functions[code - SDL_SCANCODE_F1];
    // The keypad's Enter has a scancode of its own and does not count as "Return".
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
            return "Escape";
        case SDL_SCANCODE_SPACE:
            return "Space";
        case SDL_SCANCODE_RETURN:
            return "Return";
        case SDL_SCANCODE_TAB:
            return "Tab";
        case SDL_SCANCODE_BACKSPACE:
            return "Backspace";
        case SDL_SCANCODE_DELETE:
            return "Delete";
        case SDL_SCANCODE_LSHIFT:
            return "LeftShift";
        case SDL_SCANCODE_RSHIFT:
            return "RightShift";
        case SDL_SCANCODE_LCTRL:
            return "LeftControl";
        case SDL_SCANCODE_RCTRL:
            return "RightControl";
        case SDL_SCANCODE_LALT:
            return "LeftAlt";
        case SDL_SCANCODE_RALT:
            return "RightAlt";
        case SDL_SCANCODE_UP:
            return "UpArrow";
        case SDL_SCANCODE_DOWN:
            return "DownArrow";
        case SDL_SCANCODE_LEFT:
            return "LeftArrow";
        case SDL_SCANCODE_RIGHT:
            return "RightArrow";
        default:
            return {};
    }
}

// A table, not arithmetic, since SDL counts left 1, middle 2, right 3: button 3 becomes "Mouse1"
// while 2 becomes "Mouse2".
std::string_view MouseKeyNameOf(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return "Mouse0";
        case SDL_BUTTON_RIGHT:
            return "Mouse1";
        case SDL_BUTTON_MIDDLE:
            return "Mouse2";
        default:
            return {};
    }
}

// The triggers are axes in SDL's controller API, so they don't come through here.
std::string_view PadKeyNameOf(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "PadA";
        case SDL_CONTROLLER_BUTTON_B:
            return "PadB";
        case SDL_CONTROLLER_BUTTON_X:
            return "PadX";
        case SDL_CONTROLLER_BUTTON_Y:
            return "PadY";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "PadLB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "PadRB";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "PadL3";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "PadR3";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "PadBack";
        case SDL_CONTROLLER_BUTTON_START:
            return "PadStart";
        default:
            return {};
    }
}

}  // namespace app::desktop
