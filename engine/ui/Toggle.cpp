/*
 * Keeps a switch's state and reports its changes; Press goes through SetIsOn, which compares,
 * stores and notifies.
 */
#include "engine/ui/Toggle.h"


namespace engine {

void Toggle::Describe(TypeInfo<Toggle>& t) {
    t.base<Selectable>();
    t.property("isOn", &Toggle::isOn, &Toggle::SetIsOn);
    t.field("onValueChanged", &Toggle::onValueChanged).op("Press", &Toggle::Press);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before firing, so a listener reading isOn() gets the new value.
    isOn_ = on;
    if (live()) Fire(onValueChanged, listeners_, Value(on), on);
}

void Toggle::AddListener(std::function<void(bool)> listener) {
    listeners_.push_back(std::move(listener));
}

bool Toggle::Press() {
    if (!IsPressable()) return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace engine
