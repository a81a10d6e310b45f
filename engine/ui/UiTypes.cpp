/*
 * Calls TypeOf once for each UI component and drops the results, since the calls are made for
 * their effect. A new UI component needs its own line here to be registered with the rest.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiTypes() {
    TypeOf<RectTransform>();
    TypeOf<Canvas>();
    TypeOf<Text>();
    TypeOf<Image>();
    TypeOf<Selectable>();
    TypeOf<Button>();
    TypeOf<Draggable>();
    TypeOf<Slider>();
    TypeOf<InputField>();
    TypeOf<Toggle>();
    TypeOf<ModelView>();
}

}  // namespace engine
