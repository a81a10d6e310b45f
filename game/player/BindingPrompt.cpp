/*
 * Rewrites the label each frame from the bindings, choosing the slot by the device in use. Only
 * the main key slot is shown for the keyboard and mouse, so an action held by its alternate slot
 * alone reads as empty.
 */
#include "game/player/BindingPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/player/Bindings.h"

namespace game {

void BindingPrompt::Describe(engine::TypeInfo<BindingPrompt>& t) {
    t.base<engine::Behaviour>().field("action", &BindingPrompt::action);
}

void BindingPrompt::LateUpdate() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    const std::string input =
        bindings::InputOf(action, engine::Input::PadInUse() ? bindings::kPad : bindings::kKey);
    text->text = input.empty() ? "" : bindings::DisplayName(input);
}

}  // namespace game
