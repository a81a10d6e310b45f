#pragma once
// The held gun's reload as it goes: a bar under the crosshair that fills from the start of a
// reload pass to its end, shown only while the gun reloads, so a reload is seen at once and not
// only when the counter changes.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

#define RELOAD_BAR_FIELDS(X)                                                  \
    X(engine::Ref<engine::GameObject>, frame, {}) /* shown while reloading */ \
    X(engine::Ref<engine::Image>, bar, {})        /* filled by the share of the pass done */

class ReloadBar : public engine::Behaviour {
public:
    ENGINE_TYPE(ReloadBar);

    ENGINE_FIELDS(RELOAD_BAR_FIELDS)

    void Update() override;
};

}  // namespace game
