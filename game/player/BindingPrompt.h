#pragma once
// A label naming what holds an action: its key, or its controller button while a controller
// is in use. The grenade button's corner reads "G", or "LB" with a controller in hand, and
// follows a new binding at once. Empty while nothing holds the action.
#include <string>

#include "engine/core/Component.h"

namespace game {

class BindingPrompt : public engine::Behaviour {
public:
    ENGINE_TYPE(BindingPrompt);

    std::string action;  // as InputControl reads it

    void LateUpdate() override;
};

}  // namespace game
