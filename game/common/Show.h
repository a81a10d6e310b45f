#pragma once
// Shows or hides an authored object; a reference left empty in content does nothing.
#include "engine/core/GameObject.h"

namespace game {

inline void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace game
