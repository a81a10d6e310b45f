#pragma once
// The UI elements of the running world in drawing order: canvases by sortingOrder (then as
// they come), each tree depth-first with parents before children, shown objects only. What
// comes later is drawn on top and is the first to receive a click.
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::gl {

struct UiNode {
    GameObject* object = nullptr;
    Rect rect;        // screen pixels, y up
    float scale = 1;  // pixels per canvas unit of its canvas
};

void CollectUi(Engine& engine, Vector2 screen, std::vector<UiNode>& out);

}  // namespace engine::gl
