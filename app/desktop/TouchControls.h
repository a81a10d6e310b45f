#pragma once
// The on-screen controls of a phone layout: a move stick, a look area over the right of the
// screen (the left, when the player swapped the sides), and round buttons for the actions the
// player's input mapping reads ("Fire", "Reload", "Jump", "Crouch", "Zoom", "Sprint"), where
// and as large and see-through as the player arranged them (game/player/TouchLayout). Where
// the level draws a control itself (its stick, fire and run buttons), the layer takes that
// image's rectangle and moves its knob; the rest it draws on a 1280 x 720 reference scaled like
// the level's canvas. The grenade, weapon-panel and pause buttons are the level's own buttons.
// Each finger (or the mouse) drives one control at a time, and a finger that lands on a control
// never looks around, however it moves.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/player/TouchLayout.h"

namespace engine::gl {
class UiPainter;
}
namespace app::replay {
class InputSeam;
}

namespace app::desktop {

class TouchControls {
public:
    // What the controls hold and move goes through `input` (by default a door of their own,
    // straight to the game).
    explicit TouchControls(replay::InputSeam* input = nullptr);

    // Places the controls for this screen; `panel` holds the level's own control images (null
    // when there is none: the layer then draws every control itself).
    void Layout(engine::Vector2 screen, engine::GameObject* panel = nullptr);
    // A pointer (finger or mouse) touches down at `at` (pixels, y up) on the stick or a button;
    // true when one took it.
    bool DownOnControl(int pointer, engine::Vector2 at);
    // ... or on the look area, for what no control or UI element took.
    bool DownOnLook(int pointer, engine::Vector2 at);
    void Move(int pointer, engine::Vector2 at);
    void Up(int pointer);
    void ReleaseAll();

    // Look-area drag since the last call, in look units (right and up positive).
    engine::Vector2 TakeLook();
    void Draw(engine::gl::UiPainter& painter) const;

    // The squares the layer's own buttons take on the screen (pixels, y up), after Layout: the
    // level draws the others, and its own layout holds their rectangles.
    std::vector<engine::Rect> OwnButtonRects() const;
    // The name on each of the layer's own buttons as Draw lays it out, with the button's square
    // (pixels, y up), and under it the key or controller button that holds its action, with
    // the part of the disc it must keep to; after Layout.
    struct Label {
        engine::Rect button;
        std::vector<engine::gl::PlacedGlyph> glyphs;
    };
    std::vector<Label> OwnLabels(engine::gl::GlyphMetrics& fonts) const;

    // The stick's value for a knob offset of `offset` pixels from its centre.
    static engine::Vector2 StickValue(engine::Vector2 offset, float radius);

private:
    enum class Kind { Stick, Look, Button };
    struct Placed {
        engine::Vector2 centre;  // pixels
        float radius;
        std::string action;
        const game::touch::Control* own;  // null when the level draws it
    };
    struct Grab {
        Kind kind;
        size_t control = 0;  // in placed_, which the next layout may reorder
        std::string action;  // what the press holds, so the release lets go of just that
        engine::Vector2 last;
    };
    engine::Vector2 Place(const game::touch::Placement& p) const;
    Label LabelOf(const Placed& b, engine::gl::GlyphMetrics& fonts) const;
    Label PromptOf(const Placed& b, engine::gl::GlyphMetrics& fonts) const;
    void PlaceStick(engine::GameObject* panel);
    void SetStick(engine::Vector2 at);
    void MoveKnobImages();

    replay::InputSeam& input_;
    std::vector<Placed> placed_;
    Placed stick_;
    engine::Ref<engine::GameObject> stickImage_;  // the level's stick, whose children are its knob
    bool ownStick_ = true;
    std::map<int, Grab> grabs_;
    engine::Vector2 screen_{1280, 720};
    float scale_ = 1;
    engine::Vector2 knob_{0, 0};  // pixels from the stick's centre
    engine::Vector2 look_{0, 0};
    float opacity_ = 1;
    bool swapped_ = false;
};

}  // namespace app::desktop
