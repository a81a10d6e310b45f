#pragma once
// A value between minValue and maxValue. Every change of the value calls `onValueChanged`,
// whoever made it (a drag, code, content or a scenario's `set`); setting the value it already
// has calls nothing. Bindings without a fixed argument receive the new value.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    ENGINE_TYPE(Slider);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<Binding> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range and rounded when wholeNumbers; a value that is not a number is
    // refused with a log line.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Where the handle sits, 0 at minValue to 1 at maxValue.
    float normalizedValue() const;
    void AddListener(std::function<void(float)> listener);

    void Awake() override;

private:
    // The value as it would be stored (clamped and rounded unless `clamp` is false); false
    // when `v` is refused.
    bool Fit(float& v, bool clamp = true) const;

    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
