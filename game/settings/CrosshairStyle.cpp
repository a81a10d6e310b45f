/*
 * Applies the crosshair settings to the RectTransform and Image beside this component. Awake
 * records the authored size and alpha, and Apply works from those records, so repeated changes
 * never compound. Apply runs on enabling and again whenever a setting changes.
 */
#include "game/settings/CrosshairStyle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/Options.h"

namespace game {

namespace opt = settings::opt;

namespace {

// In the order of the colour setting's choices.
constexpr engine::Color kColours[] = {
    {1, 1, 1, 1}, {0.25f, 1, 0.25f, 1}, {1, 0.19f, 0.19f, 1},
    {1, 0.88f, 0.19f, 1}, {0.19f, 0.88f, 1, 1}, {1, 0.31f, 0.82f, 1},
};
// Whole keeps the colour index within the setting's choices; equal lengths keep it within this
// table too, so Apply needs no check.
static_assert(std::size(kColours) == std::size(opt::kColours));

}  // namespace

void CrosshairStyle::Describe(engine::TypeInfo<CrosshairStyle>& t) {
    t.base<engine::Behaviour>();
}

void CrosshairStyle::Awake() {
    if (auto* rect = GetComponent<engine::RectTransform>()) size_ = rect->sizeDelta;
    if (auto* image = GetComponent<engine::Image>()) alpha_ = image->color.a;
}

void CrosshairStyle::OnEnable() {
    listening_ = settings::Listen([this](const settings::Setting&) { Apply(); });
    Apply();
}

void CrosshairStyle::OnDisable() {
    // Assigning an empty subscription removes the listener, which holds this.
    listening_ = {};
}

void CrosshairStyle::Apply() {
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->sizeDelta = size_ * settings::Value(opt::crosshairSize);
    if (auto* image = GetComponent<engine::Image>()) {
        engine::Color c = kColours[size_t(settings::Whole(opt::crosshairColour))];
        c.a = alpha_ * settings::Value(opt::crosshairOpacity);
        image->color = c;
    }
}

}  // namespace game
