#pragma once
#include "engine/core/Engine.h"

namespace engine {

struct Application {
    // Asks the program to end after the current frame.
    static void Quit() { Engine::Current().RequestQuit(); }
    static bool quitRequested() { return Engine::Current().quitRequested(); }
    static inline bool headless = true;
};

struct Screen {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    // Seconds without input before the display may dim, or one of the two values above. The
    // desktop keeps its screen saver off while it is NeverSleep.
    static inline int sleepTimeout = SystemSetting;
};

}  // namespace engine
