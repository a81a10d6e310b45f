/*
 * Keeps a slider's value finite and fitted to its settings, and tells listeners when it changes.
 * Before the slider is live SetValue stores any finite value as given; Awake fits it later without
 * firing an event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Slider::Describe(TypeInfo<Slider>& t) {
    t.base<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers);
    t.property("value", &Slider::value, &Slider::SetValue);
    t.field("onValueChanged", &Slider::onValueChanged);
}

bool Slider::Fit(float& v, bool clamp) const {
    // Refuses infinities as well as NaN, before clamping could turn them into an end of the range.
    if (!std::isfinite(v)) {
        Log("Slider '{}': value {} is not a number; kept {}", gameObject()->name, v, value_);
        return false;
    }
    if (!clamp) return true;
    // Sorted, so a slider with minValue 10 and maxValue 0 still clamps to 0..10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return true;
}

void Slider::SetValue(float v) {
    if (!live()) {
        // Content sets fields in the order its file lists them, so the range may come after
        // the value: it is fitted when the slider wakes.
        if (Fit(v, false)) value_ = v;
        return;
    }
    // Compares the fitted value, so repeated drags past the end of the range fire only once.
    if (!Fit(v) || v == value_) return;
    value_ = v;
    Fire(onValueChanged, listeners_, Value(v), v);
}

void Slider::Awake() {
    Fit(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    if (Fit(v)) value_ = v;
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::AddListener(std::function<void(float)> listener) {
    listeners_.push_back(std::move(listener));
}

}  // namespace engine
