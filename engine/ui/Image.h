#pragma once
// A picture or a filled bar. fillAmount always holds a value in [0, 1], however it is written.
#include <cmath>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A float that clamps itself into [0, 1] on every write, so game code can keep writing
// `image->fillAmount = image->fillAmount + speed * Time::deltaTime`.
class Clamped01 {
public:
    Clamped01(float v = 0) : v_(Fit(v)) {}
    Clamped01& operator=(float v) {
        v_ = Fit(v);
        return *this;
    }
    operator float() const { return v_; }

private:
    // A value that is not a number reads as empty rather than poisoning every later sum.
    static float Fit(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }
    float v_;
};

template <>
struct FieldTraits<Clamped01> {
    static FieldType Type() { return {Kind::Float}; }
    static Value ToValue(Clamped01 f) { return Value(float(f)); }
    static bool FromValue(Clamped01& f, const Value& v) {
        float x;
        if (!v.ToFloat(x)) return false;
        f = x;
        return true;
    }
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
    static inline const std::vector<std::string> names = {"None", "Horizontal", "Vertical",
                                                          "Radial360"};
};

class Image : public Behaviour {
public:
    ENGINE_TYPE(Image);

    Color color{1, 1, 1, 1};
    std::string sprite;  // by name; empty draws a plain rectangle of `color`
    FillMethod fillMethod = FillMethod::None;
    Clamped01 fillAmount = 1.0f;
    // Where the fill starts: 0 left/bottom, 1 right/top; for radial fills 0..3 is bottom, right,
    // top, left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Takes pointer presses, so a shown image covers what is under it. Off for overlays that
    // only show something (a flash, the crosshair) and must never swallow a click.
    bool raycastTarget = true;
};

}  // namespace engine
