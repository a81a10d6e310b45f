#pragma once
// A panel that an animator's triggers bring in and take away, as the main menu's reset
// question is: the menu fires "Reset" and "ResetBack" on its animator, and this shows or hides
// the panel on the next frame. While the animator is disabled its triggers wait untaken.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

class TriggerPanel : public engine::Behaviour {
public:
    ENGINE_TYPE(TriggerPanel);

    engine::Ref<engine::Animator> animator;
    std::string showTrigger = "Reset";
    std::string hideTrigger = "ResetBack";
    engine::Ref<engine::GameObject> panel;

    void Update() override;
};

}  // namespace game
