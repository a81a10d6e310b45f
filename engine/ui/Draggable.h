#pragma once
// A UI element the pointer moves: pressed, it follows the pointer until it is let go, and its
// listeners hear each step of the way (in canvas units) and the end of the drag. The layout
// page's stand-ins for the on-screen controls are these.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Draggable : public Selectable {
public:
    ENGINE_TYPE(Draggable);

    std::vector<Binding> onEndDrag;

    void AddDragListener(std::function<void(Vector2 delta)> listener);
    void AddEndListener(std::function<void()> listener);

    // Moves the element `delta` canvas units and tells the listeners; false (and nothing moves)
    // when it is not pressable.
    bool DragBy(Vector2 delta);
    void EndDrag();

private:
    std::vector<std::function<void(Vector2)>> dragListeners_;
    std::vector<std::function<void()>> endListeners_;
};

}  // namespace engine
