#pragma once
// The game's own settings, section by section as the settings page shows them. Each key is
// ours alone ("opt." before it); README lists them with their ranges.
#include <string_view>

#include "game/settings/Setting.h"

namespace game::settings::opt {

using K = Kind;

// Look. Sensitivity multiplies the turn per unit of input, per device and axis.
inline constexpr Setting touchX{"opt.look.touchX", "TOUCH SIDEWAYS", K::Number, 1, 0.1f, 4, 0.1f};
inline constexpr Setting touchY{"opt.look.touchY", "TOUCH UP-DOWN", K::Number, 1, 0.1f, 4, 0.1f};
inline constexpr Setting mouseX{"opt.look.mouseX", "MOUSE SIDEWAYS", K::Number, 1, 0.1f, 4, 0.1f};
inline constexpr Setting mouseY{"opt.look.mouseY", "MOUSE UP-DOWN", K::Number, 1, 0.1f, 4, 0.1f};
inline constexpr Setting padX{"opt.look.padX", "STICK SIDEWAYS", K::Number, 1, 0.1f, 4, 0.1f};
inline constexpr Setting padY{"opt.look.padY", "STICK UP-DOWN", K::Number, 1, 0.1f, 4, 0.1f};
inline constexpr Setting invertY = Switch("opt.look.invertY", "INVERT UP-DOWN", false);
inline constexpr Setting invertX = Switch("opt.look.invertX", "INVERT SIDEWAYS", false);
// On top of what each gun's sights do to the turn while aiming.
inline constexpr Setting aim{"opt.look.aim", "AIMING TURN", K::Number, 1, 0.1f, 2, 0.05f};
// Vertical degrees at the hip; each gun's aimed field of view scales with it.
inline constexpr Setting fov{"opt.look.fov", "FIELD OF VIEW", K::Whole, 60, 60, 110, 5};
inline constexpr Setting smoothing = Switch("opt.look.smoothing", "LOOK SMOOTHING", true);

// Comfort and graphics.
inline constexpr std::string_view kColours[] = {"WHITE", "GREEN", "RED", "YELLOW", "CYAN", "PINK"};
inline constexpr Setting crosshairColour = Choice("opt.crosshair.colour", "CROSSHAIR", kColours, 0);
inline constexpr Setting crosshairSize{"opt.crosshair.size", "CROSSHAIR SIZE", K::Number, 1, 0.5f,
                                       2, 0.1f};
inline constexpr Setting crosshairOpacity{"opt.crosshair.opacity", "CROSSHAIR OPACITY", K::Number,
                                          1, 0.2f, 1, 0.1f};
inline constexpr std::string_view kCaps[] = {"30", "60", "120", "UNLIMITED"};
inline constexpr Setting frameCap = Choice("opt.gfx.frameCap", "FRAME RATE", kCaps, 3);
inline constexpr std::string_view kShadows[] = {"OFF", "LOW", "HIGH"};
inline constexpr Setting shadows = Choice("opt.gfx.shadows", "SHADOWS", kShadows, 2);
inline constexpr std::string_view kDetail[] = {"LOW", "MEDIUM", "HIGH"};
inline constexpr Setting detail = Choice("opt.gfx.detail", "DETAIL", kDetail, 2);
inline constexpr Setting captions = Switch("opt.captions", "SOUND CAPTIONS", false);

// Audio, on top of the menu's own volume slider and its music and sound switches.
inline constexpr Setting master{"opt.audio.master", "MASTER", K::Number, 1, 0, 1, 0.05f};
inline constexpr Setting music{"opt.audio.music", "MUSIC", K::Number, 1, 0, 1, 0.05f};
inline constexpr Setting effects{"opt.audio.effects", "EFFECTS", K::Number, 1, 0, 1, 0.05f};

// Every one of them, in the page's order.
inline constexpr const Setting* kAll[] = {
    &touchX, &touchY,   &mouseX,          &mouseY,       &padX,
    &padY,   &invertY,  &invertX,         &aim,          &fov,
    &smoothing, &crosshairColour, &crosshairSize, &crosshairOpacity, &frameCap,
    &shadows, &detail,  &captions,        &master,       &music,
    &effects,
};

}  // namespace game::settings::opt
