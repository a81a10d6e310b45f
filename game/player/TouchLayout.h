#pragma once
// Where the on-screen controls stand, as the player arranged them: each control keeps its
// distance to a corner of the screen, in canvas units of the 1280 x 720 reference, moved by a
// stored offset and grown or shrunk by a stored size; all of them share one opacity, and the
// left/right swap mirrors the whole layout for left-handed players. Stored under
// "opt.touch.<control>.x", ".y" and ".size", "opt.touch.opacity" and "opt.touch.swap", which
// are settings of the settings table (game/settings); absent keys hold the defaults, and the
// store is read on every call, so a change shows at once.
//
// A control never leaves its half of the screen: its centre stays within 480 units of its own
// side (half the width of a 4:3 screen), so the two hands' controls stay apart from 4:3 to
// 21:9, and the whole control stays on screen. Stored values out of range or of another type
// are bounded, or read as the default, and logged once, as every setting is; one that puts a
// control off its part of the screen is logged and the control stands at its edge.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game::touch {

struct Control {
    std::string_view name;    // the key's middle part, and the object under the level's panel
    std::string_view label;   // as the layout page shows it
    std::string_view action;  // the input action it holds; empty for the stick and plain buttons
    // The corner it keeps its distance to ((0, 0) bottom left, (1, 0) bottom right, (1, 1) top
    // right), its centre's distance from it and its size, as the level authors it.
    engine::Vector2 anchor;
    engine::Vector2 position;
    engine::Vector2 size;
    // Drawn by the level (an object of this name under its controls panel) or by the window's
    // touch layer.
    bool level;
    // A second object of the level that stands in the same place (the other face of a toggle).
    std::string_view twin = {};
};

// Every on-screen control, in the order the layout page lists them.
const std::vector<Control>& Controls();
const Control* Find(std::string_view name);

// A control as the player placed it.
struct Placement {
    engine::Vector2 anchor;
    engine::Vector2 position;
    engine::Vector2 size;
};
Placement Place(const Control& c);

constexpr float kMinSize = 0.6f, kMaxSize = 1.8f;
constexpr float kMinOpacity = 0.2f, kMaxOpacity = 1.0f;

float SizeOf(std::string_view name);
float Opacity();
bool Swapped();
// Adds every key of the layout to the settings table, so that the check of the stored
// settings when the game starts covers them too.
void AddSettings();

// Moves a control by `delta` canvas units (as seen on the screen, so a swapped layout moves
// the way the finger went) and stores where it ends up, bounded.
void Move(std::string_view name, engine::Vector2 delta);
void SetSize(std::string_view name, float size);
void SetOpacity(float opacity);
void SetSwapped(bool swapped);
// Every control back where the level put it; the stored layout is deleted.
void Reset();

// Changes whenever anything of the stored layout does.
std::string Signature();

}  // namespace game::touch
