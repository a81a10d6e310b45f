#pragma once
#include "engine/core/Engine.h"

namespace engine {

struct Application {
    // Asks the program to end after the current frame.
    static void Quit() { Engine::Current().RequestQuit(); }
    static bool quitRequested() { return Engine::Current().quitRequested(); }
    static inline bool headless = true;
};

}  // namespace engine
