/*
 * Keeps one process-wide record, emptied when an engine is attached and again when that engine's
 * run ends.
 */
#include "engine/os/System.h"

#include "engine/core/Engine.h"

namespace engine::os {

System& System::Get() {
    static System system;
    return system;
}

void System::Attach(Engine& engine) {
    Get().Reset();
    engine.hooks.runEnded.push_back([] { Get().Reset(); });
}

void System::Reset() {
    opened.clear();
    refused.clear();
    bridgeCalls.clear();
    shares.clear();
}

}  // namespace engine::os
