#pragma once
// A panel that an animator's triggers bring in and take away, as the main menu's reset
// question is: the menu fires "Reset" and "ResetBack" on its animator, and this shows or hides
// the panel on the next frame. While the animator is disabled its triggers wait untaken.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define TRIGGER_PANEL_FIELDS(X)                    \
    X(engine::Ref<engine::Animator>, animator, {}) \
    X(std::string, showTrigger, "Reset")           \
    X(std::string, hideTrigger, "ResetBack")       \
    X(engine::Ref<engine::GameObject>, panel, {})

class TriggerPanel : public engine::Behaviour {
public:
    ENGINE_TYPE(TriggerPanel);

    ENGINE_FIELDS(TRIGGER_PANEL_FIELDS)

    void Update() override;
};

}  // namespace game
