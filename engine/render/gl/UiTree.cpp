/*
 * Flattens the canvases' object trees into one list of nodes with screen rectangles. CollectUi
 * picks and sorts the outermost canvases, then Walk appends each tree, passing the root canvas's
 * scale down to every node in it.
 */
#include "engine/render/gl/UiTree.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine::gl {

namespace {

void Walk(GameObject* go, Vector2 screen, float scale, std::vector<UiNode>& out) {
    // An object without a RectTransform adds no node, but its children are still visited.
    if (auto* rt = go->GetComponent<RectTransform>())
        out.push_back({go, rt->GetScreenRect(screen), scale});
    for (Transform* child : go->transform()->children())
        if (child->gameObject()->activeSelf()) Walk(child->gameObject(), screen, scale, out);
}

}  // namespace

void CollectUi(Engine& engine, Vector2 screen, std::vector<UiNode>& out) {
    out.clear();
    std::vector<Canvas*> roots;
    for (Component* c : engine.FindObjectsOfType(TypeOf<Canvas>())) {
        auto* canvas = static_cast<Canvas*>(c);
        Transform* parent = canvas->transform()->parent();
        // A canvas inside another canvas is drawn as part of that one's tree.
        bool nested = parent && parent->gameObject()->GetComponentInParent<Canvas>();
        if (canvas->enabled() && !nested) roots.push_back(canvas);
    }
    // The stable sort keeps canvases of equal order as they were found, so overlapping ones don't
    // swap places through sorting.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : roots) Walk(c->gameObject(), screen, c->ScaleFactor(screen), out);
}

}  // namespace engine::gl
