/*
 * Moves a UI element by pointer deltas and reports the steps and the end of a drag to listeners.
 */
#include "engine/ui/Draggable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Draggable::Describe(TypeInfo<Draggable>& t) {
    t.base<Selectable>().field("onEndDrag", &Draggable::onEndDrag);
}

void Draggable::AddDragListener(std::function<void(Vector2)> listener) {
    dragListeners_.push_back(std::move(listener));
}

void Draggable::AddEndListener(std::function<void()> listener) {
    endListeners_.push_back(std::move(listener));
}

bool Draggable::DragBy(Vector2 delta) {
    if (!IsPressable()) return false;
    // An object without a RectTransform does not move, but its listeners still hear the delta.
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->anchoredPosition += delta;
    Fire<Vector2>({}, dragListeners_, Value(), delta);
    return true;
}

// Does not ask IsPressable, so a control disabled in mid-drag still reports the end.
void Draggable::EndDrag() {
    Fire(onEndDrag, endListeners_, Value());
}

}  // namespace engine
