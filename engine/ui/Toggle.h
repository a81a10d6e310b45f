#pragma once
// An on/off switch. Pressing it flips `isOn`; every change of the value, by the player or by
// code, calls `onValueChanged` with the new state.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    ENGINE_TYPE(Toggle);

    std::vector<Binding> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void AddListener(std::function<void(bool)> listener);

    // Flips the switch; false when not pressable.
    bool Press();

private:
    bool isOn_ = false;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine
