#pragma once
// Keeps the mouse where the player left it across a pause: when play stops (time stands still,
// or the on-screen controls are hidden behind a panel) a mouse held for looking is freed to
// press the panel's buttons, and when play goes on it is taken again, so a resume needs no
// extra click (and no click that could fire).
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define CURSOR_FIELDS(X)                                                     \
    X(engine::Ref<engine::GameObject>, controls,                             \
      {})                  /* the on-screen controls: in play while shown */ \
    X(bool, relock, false) /* the mouse was freed by a pause, not by the player */

class CursorKeeper : public engine::Behaviour {
public:
    ENGINE_TYPE(CursorKeeper);

    ENGINE_FIELDS(CURSOR_FIELDS)

    void Update() override;
};

}  // namespace game
