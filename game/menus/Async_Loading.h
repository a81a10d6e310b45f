#pragma once
// Loads the level scene in the background behind a filling bar and a percentage. The bar
// fills at 0.2 per second of game time whatever the load does, and the level replaces the
// menu only once both the bar is full and the load is ready, whichever comes later.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

#define LOADING_FIELDS(X)                                     \
    X(engine::Ref<engine::Image>, loadingSlider,              \
      {}) /* its fill is the bar, 0..1; starts as authored */ \
    X(engine::Ref<engine::Text>, loadingText, {}) /* the percentage */

class Async_Loading : public engine::Behaviour {
public:
    ENGINE_TYPE(Async_Loading);

    ENGINE_FIELDS(LOADING_FIELDS)

    void loadButton();
    engine::Routine LoadScene();
};

}  // namespace game
