#pragma once
// Game code must never take the program down: an exception escaping a hook or a delayed call
// is logged and the frame goes on, as the player would expect of a shipped game.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

template <typename F>
void Guard(const Component* c, std::string_view hook, F&& f) {
    auto where = [&] {
        return fmt::format("{}.{} on '{}'", TypeOfObject(c).name, hook,
                           c->gameObject() ? c->gameObject()->name : std::string("?"));
    };
    try {
        f();
    } catch (const std::exception& e) {
        Log("Exception in {}: {}", where(), e.what());
    } catch (...) {
        Log("Unknown exception in {}", where());
    }
}

}  // namespace engine
