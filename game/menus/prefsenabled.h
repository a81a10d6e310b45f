#pragma once
// The gun-unlock notice: counts every enabling of its object in "gunsUnLocked" (which the main
// menu sets back to 0 when it starts), and every third one swaps the gun panel for the notice.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define PREFS_FIELDS(X)                                   \
    X(engine::Ref<engine::GameObject>, unlockedpanel, {}) \
    X(engine::Ref<engine::GameObject>, ghunselectionpanel, {})

class prefsenabled : public engine::Behaviour {
public:
    ENGINE_TYPE(prefsenabled);

    ENGINE_FIELDS(PREFS_FIELDS)

    void OnEnable() override;
};

}  // namespace game
