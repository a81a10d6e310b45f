#pragma once
// The part every pressable control shares: the interactable switch, the answer to "may the
// player use it now", and the firing of its authored bindings and code listeners.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

namespace engine {

class Selectable : public Behaviour {
public:
    ENGINE_TYPE(Selectable);

    bool interactable = true;

    // True when the player could use the control: its object shown in the hierarchy, the
    // control enabled and interactable. Otherwise `why` (when given) says which one failed, for
    // the scenario runner's error and the desktop's log.
    virtual bool IsPressable(std::string* why = nullptr) const;

protected:
    // Whether the control runs in the world. Before that (a template being filled, a scene
    // being built) values are stored without events, to be fitted when the control wakes.
    bool live() const;

    // Authored bindings first, then code listeners, each in the order added. Both lists are
    // copies, so a call that edits the control's lists does not disturb this round.
    template <typename... A>
    static void Fire(std::vector<Binding> calls, std::vector<std::function<void(A...)>> listeners,
                     const Value& eventValue, std::type_identity_t<A>... args) {
        for (const Binding& b : calls) b.Fire(eventValue);
        for (auto& f : listeners)
            if (f) f(args...);
    }
};

}  // namespace engine
