#pragma once
// A level start taken as a player takes it: past mission 1's cut scene and the objective
// panel, which hold the soldiers and the clock until OK, and their first frame.
#include "app/Program.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace level_test {

inline void TakeControl(app::Program& program) {
    program.Frame();
    for (const char* path : {"Canvas/Skip", "Canvas/ObjectiveP/OK"})
        if (engine::GameObject* go = program.engine().Find(path))
            if (auto* button = go->GetComponent<engine::Button>()) button->Press();
    program.Frame();  // the soldiers and the clock start
}

}  // namespace level_test
