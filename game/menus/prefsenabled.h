#pragma once
// The gun-unlock notice: counts every enabling of its object in "gunsUnLocked" (which the main
// menu sets back to 0 when it starts), and every third one swaps the gun panel for the notice.
#include "engine/core/GameObject.h"

namespace game {

class prefsenabled : public engine::Behaviour {
public:
    ENGINE_TYPE(prefsenabled);

    engine::Ref<engine::GameObject> unlockedpanel;
    engine::Ref<engine::GameObject> ghunselectionpanel;

    void OnEnable() override;
};

}  // namespace game
