/*
 * Registers a button's fields for reflection and carries out a press, checking IsPressable before
 * any binding or listener fires.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Describe(TypeInfo<Button>& t) {
    t.base<Selectable>().field("onClick", &Button::onClick).op("Press", &Button::Press);
}

void Button::AddListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

bool Button::Press() {
    if (!IsPressable()) return false;
    Fire(onClick, listeners_, Value());
    return true;
}

}  // namespace engine
