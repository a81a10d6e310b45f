/*
 * Translates UI components into painter calls. DrawUi goes through the nodes in the order given,
 * which decides what covers what, and hands each enabled component to the drawing function for its
 * type. Rectangles arrive in screen pixels, while fixed sizes such as padding and corner radii are
 * canvas units and get multiplied by the node's scale. Pointer and caret state is only read from
 * UiHighlight, by comparing addresses, so nothing here changes a control.
 */
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::gl {

namespace {

constexpr float kCornerRadius = 6.0f;  // canvas units, for elements smaller than the screen

Color Times(Color c, float r, float g, float b, float a) {
    return {c.r * r, c.g * g, c.b * b, c.a * a};
}

float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The usual colour block of a control: a touch lighter under the pointer, darker while held,
// faded when it can't be used.
Color StateTint(Color c, const Selectable& s, const UiHighlight& h) {
    // The order of the tests matters: a control that can't be used ignores the pointer, and a held
    // one stays dark although the pointer is usually over it as well.
    if (!s.IsPressable()) return Times(c, 0.78f, 0.78f, 0.78f, 0.5f);
    if (h.pressed == &s) return Times(c, 0.78f, 0.78f, 0.78f, 1);
    if (h.hovered == &s) return Times(c, 1.08f, 1.08f, 1.08f, 1);
    return c;
}

float CornerFor(const Rect& r, Vector2 screen, float scale) {
    // Backdrops stay square so that the scene doesn't show through at the screen's corners. On a
    // 1920 by 1080 screen, that means at least 1824 by 1026.
    bool fillsScreen = r.width >= screen.x * 0.95f && r.height >= screen.y * 0.95f;
    return fillsScreen ? 0.0f : kCornerRadius * scale;
}

void DrawImage(const UiNode& n, const Image& img, UiPainter& p, Vector2 screen,
               const UiHighlight& h) {
    Color c = img.color;
    // The tint comes from a Selectable on the same object, so an image on a child object keeps its
    // plain colour.
    if (auto* s = n.object->GetComponent<Selectable>()) c = StateTint(c, *s, h);
    if (img.fillMethod == FillMethod::None || img.fillAmount >= 1.0f) {
        p.Box(n.rect, c, CornerFor(n.rect, screen, n.scale));
        return;
    }
    // A partly filled image has square corners. At amount 0 the polygon is empty and Fan draws
    // nothing.
    p.Fan(FillPolygon(n.rect, img.fillMethod, img.fillAmount, img.fillOrigin, img.fillClockwise),
          c);
}

void DrawText(const UiNode& n, const Text& t, UiPainter& p) {
    TextBox box{n.rect, t.alignment, n.scale};
    DrawLabel(LayoutText(t.Runs(), box, p.fonts()), p, n.scale, t.color);
}

void DrawSlider(const UiNode& n, const Slider& s, UiPainter& p) {
    const Rect& r = n.rect;
    const float alpha = s.IsPressable() ? 1.0f : 0.5f;
    const float trackH = std::max(4.0f, r.height * 0.25f);
    Rect track{r.x, r.y + (r.height - trackH) * 0.5f, r.width, trackH};
    p.Box(track, {0.12f, 0.14f, 0.18f, 0.85f * alpha}, trackH * 0.5f);
    Rect fill = track;
    // At value 0 the fill has no width and Box skips it. The knob is centred on the fill's end, so
    // at both extremes half of it reaches past the track.
    fill.width = track.width * s.normalizedValue();
    p.Box(fill, {0.25f, 0.55f, 0.95f, alpha}, trackH * 0.5f);
    p.Disc({track.x + fill.width, r.y + r.height * 0.5f}, r.height * 0.45f,
           {0.95f, 0.96f, 1.0f, alpha});
}

void DrawToggle(const UiNode& n, const Toggle& t, UiPainter& p) {
    const Rect& r = n.rect;
    const float side = std::min(r.height, 28.0f * n.scale);
    Rect box{r.x, r.y + (r.height - side) * 0.5f, side, side};
    const float alpha = t.IsPressable() ? 1.0f : 0.5f;
    p.Box(box, {0.95f, 0.96f, 1.0f, alpha}, side * 0.2f);
    if (t.isOn()) {
        // Margins of 0.22 on both sides and a mark of 0.56 add up to 1, which centres the mark in
        // the box.
        Rect inner{box.x + side * 0.22f, box.y + side * 0.22f, side * 0.56f, side * 0.56f};
        p.Box(inner, {0.18f, 0.44f, 0.85f, alpha}, side * 0.12f);
    }
}

void DrawField(const UiNode& n, const InputField& f, UiPainter& p, const UiHighlight& h) {
    Color background{1, 1, 1, 1};
    // The colour is read only to choose a contrasting ink, with white assumed when there is no
    // Image. The background itself is drawn when DrawUi reaches the Image component.
    if (auto* img = n.object->GetComponent<Image>()) background = img->color;
    const bool empty = f.text().empty();
    Color ink =
        Luminance(background) < 0.5f ? Color{0.96f, 0.97f, 1, 1} : Color{0.1f, 0.1f, 0.12f, 1};
    if (empty) ink.a = 0.5f;
    TextStyle style{ink, 20, false, empty};
    const float pad = 10.0f * n.scale;
    Rect inner{n.rect.x + pad, n.rect.y, std::max(0.0f, n.rect.width - 2 * pad), n.rect.height};
    auto glyphs = LayoutText({TextRun{f.displayText(), style}},
                             {inner, TextAnchor::MiddleLeft, n.scale}, p.fonts());
    p.Glyphs(glyphs);
    if (h.editing == &f && h.caretVisible) {
        float x = inner.x;
        // An empty field may still show glyphs from displayText, so the caret goes by the real
        // text and stays at the left edge. Otherwise it follows the last glyph's advance.
        if (!empty && !glyphs.empty()) {
            const PlacedGlyph& last = glyphs.back();
            x = last.x + p.fonts().Advance(last.face, last.pixels, last.c);
        }
        const float height = 24.0f * n.scale;
        p.Box({x + 1, n.rect.center().y - height * 0.5f, std::max(1.0f, 2.0f * n.scale), height},
              Color{ink.r, ink.g, ink.b, 1});
    }
}

// Where a ray from the rectangle's centre at `angle` radians leaves it.
Vector2 EdgePoint(const Rect& r, float angle) {
    Vector2 c = r.center(), d(std::cos(angle), std::sin(angle));
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // tx and ty are the distances along the ray to the vertical and horizontal sides, and the
    // nearer one is where it leaves. In a 100 by 50 rectangle at 45 degrees they are about 70.7
    // and 35.4, giving an offset of (25, 25). A ray parallel to a pair of sides gets infinity, so
    // the other pair decides.
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : INFINITY;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : INFINITY;
    return c + d * std::min(tx, ty);
}

}  // namespace

void DrawLabel(const std::vector<PlacedGlyph>& glyphs, UiPainter& p, float scale, Color base) {
    if (Luminance(base) > 0.55f) {
        const Color shadow{0, 0, 0, 0.45f};
        const float d = std::max(1.0f, std::round(1.5f * scale));
        // Drawn first so that the text covers it, and shifted right and down, as y points up. The
        // whole-pixel offset keeps the shadow as sharp as the text, and base.a fades it along with
        // the label.
        p.Glyphs(glyphs, base.a, {d, -d}, &shadow);
    }
    p.Glyphs(glyphs);
}

std::vector<Vector2> FillPolygon(const Rect& r, FillMethod method, float amount, int origin,
                                 bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return {};
    Rect part = r;
    switch (method) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal:
            part.width = r.width * amount;
            // Origin 1 fills from the far side: a width of 200 at amount 0.25 leaves a strip of 50
            // starting at x + 150.
            if (origin == 1) part.x = r.x + r.width - part.width;
            break;
        case FillMethod::Vertical:
            part.height = r.height * amount;
            if (origin == 1) part.y = r.y + r.height - part.height;
            break;
        case FillMethod::Radial360: {
            // Origins 0..3: bottom, right, top, left; screen y is up, so clockwise turns the
            // angle down.
            static const float starts[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
            const float start = starts[std::clamp(origin, 0, 3)];
            const float dir = clockwise ? -1.0f : 1.0f;
            const float sweep = 2 * Mathf::PI * amount;
            std::vector<float> steps;
            for (float a = 0; a < sweep; a += Mathf::PI / 64) steps.push_back(a);
            // The loop stops short of the sweep, so its exact end is added to let the edge move
            // smoothly with `amount`.
            steps.push_back(sweep);
            // The corners, so that a nearly full fill keeps square corners.
            float hw = r.width * 0.5f, hh = r.height * 0.5f;
            for (Vector2 k : {Vector2(1, 1), Vector2(-1, 1), Vector2(-1, -1), Vector2(1, -1)}) {
                float a = std::atan2(k.y * hh, k.x * hw);
                // Turns the corner's angle into a distance from the start in the fill direction.
                // Adding two full turns keeps fmod's argument from going negative. For a square
                // filled a quarter clockwise from the bottom, the lower left corner lies at 45
                // degrees and is kept, while the lower right lies at 315 and is dropped.
                float rel = std::fmod((a - start) * dir + 4 * Mathf::PI, 2 * Mathf::PI);
                if (rel < sweep) steps.push_back(rel);
            }
            // The corners were appended out of order, and the fan would fold over itself unless
            // its points run steadily around the centre.
            std::sort(steps.begin(), steps.end());
            std::vector<Vector2> fan{r.center()};
            for (float s : steps) fan.push_back(EdgePoint(r, start + dir * s));
            return fan;
        }
    }
    return {part.min(), {part.x + part.width, part.y}, part.max(), {part.x, part.y + part.height}};
}

void DrawUi(std::span<const UiNode> nodes, UiPainter& p, Vector2 screen, const UiHighlight& h) {
    for (const UiNode& n : nodes) {
        // Components on one object draw in their stored order, so an Image stored before a Text
        // lies behind it. Types not tested for below draw nothing themselves; a button shows its
        // state through the tint of its Image.
        for (auto& c : n.object->components()) {
            Component* comp = c.get();
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(comp))
                DrawImage(n, *img, p, screen, h);
            else if (auto* t = dynamic_cast<Text*>(comp))
                DrawText(n, *t, p);
            else if (auto* s = dynamic_cast<Slider*>(comp))
                DrawSlider(n, *s, p);
            else if (auto* tg = dynamic_cast<Toggle*>(comp))
                DrawToggle(n, *tg, p);
            else if (auto* f = dynamic_cast<InputField*>(comp))
                DrawField(n, *f, p, h);
        }
    }
}

}  // namespace engine::gl
