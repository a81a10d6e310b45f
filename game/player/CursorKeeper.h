#pragma once
// Keeps the mouse where the player left it across a pause: when play stops (time stands still,
// or the on-screen controls are hidden behind a panel) a mouse held for looking is freed to
// press the panel's buttons, and when play goes on it is taken again, so a resume needs no
// extra click (and no click that could fire).
#include "engine/core/GameObject.h"

namespace game {

class CursorKeeper : public engine::Behaviour {
public:
    ENGINE_TYPE(CursorKeeper);

    engine::Ref<engine::GameObject> controls;  // the on-screen controls: in play while shown
    bool relock = false;                       // the mouse was freed by a pause, not by the player

    void Update() override;
};

}  // namespace game
