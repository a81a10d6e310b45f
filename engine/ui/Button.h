#pragma once
// A button: authored calls in `onClick` plus code listeners, fired by Press. The scenario
// runner's `click` and the desktop's taps both go through Press, so both refuse the same way.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    ENGINE_TYPE(Button);

    std::vector<Binding> onClick;

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }

    // Fires the bindings, then the listeners; false (and nothing fired) when not pressable.
    bool Press();

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
