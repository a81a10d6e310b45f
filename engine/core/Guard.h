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
    try {
        f();
    } catch (const std::exception& e) {
        Log("Exception in {}.{} on '{}': {}", TypeOfObject(c).name, hook,
            c->gameObject() ? c->gameObject()->name : std::string("?"), e.what());
    }
}

}  // namespace engine
