#include "game/menus/TouchLayoutPage.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/Authored.h"
#include "game/player/TouchLayout.h"

namespace game {

namespace {

const engine::Color kItem{0.85f, 0.90f, 1.0f, 0.45f};
const engine::Color kSelected{1.0f, 0.82f, 0.29f, 0.75f};

}  // namespace

void TouchLayoutPage::Describe(engine::TypeInfo<TouchLayoutPage>& t) {
    t.base<engine::Behaviour>()
        .op("Select", &TouchLayoutPage::Select)
        .op("MoveX", &TouchLayoutPage::MoveX)
        .op("MoveY", &TouchLayoutPage::MoveY)
        .op("SizeChanged", &TouchLayoutPage::SizeChanged)
        .op("OpacityChanged", &TouchLayoutPage::OpacityChanged)
        .op("Swap", &TouchLayoutPage::Swap)
        .op("ResetLayout", &TouchLayoutPage::ResetLayout);
    ENGINE_DESCRIBE(t, TOUCH_LAYOUT_PAGE_LINKS);
    ENGINE_DESCRIBE(t, TOUCH_LAYOUT_PAGE_STATE);
}

void TouchLayoutPage::Awake() {
    BuildItems();
}

void TouchLayoutPage::OnEnable() {
    if (notice) notice->text = "Drag a control where your thumb wants it";
    Refresh();
}

void TouchLayoutPage::BuildItems() {
    engine::GameObject* parent = menus::Need(*this, items, "items");
    engine::GameObject* model = menus::Need(*this, itemTemplate, "itemTemplate");
    if (!parent || !model) return;
    for (const touch::Control& c : touch::Controls()) {
        engine::GameObject* item = Object::Instantiate(model, parent->transform());
        item->name = std::string(c.name);
        if (engine::Transform* label = item->transform()->Find("Label"))
            if (auto* text = label->gameObject()->GetComponent<engine::Text>())
                text->text = std::string(c.label);
        auto* drag = item->GetComponent<engine::Draggable>();
        if (!drag) continue;
        engine::Ref<TouchLayoutPage> self(this);
        const std::string control(c.name);
        // The listener owns a copy of the name and tests its Ref to the page before each use,
        // since it is stored in the item and called later.
        drag->AddDragListener([self, control](engine::Vector2 delta) {
            if (self) self->Moved(control, delta);
        });
        drag->AddEndListener(
            [label = std::string(c.label)] { engine::Log("Controls: {} moved", label); });
    }
}

void TouchLayoutPage::Refresh() {
    engine::GameObject* parent = items.get();
    if (!parent) return;
    // Setting a slider below calls back into SizeChanged or OpacityChanged, which return at once
    // while this is true. Without it, a redraw would write values back and start another Refresh.
    refreshing_ = true;
    const float opacity = touch::Opacity();
    for (const touch::Control& c : touch::Controls()) {
        engine::Transform* t = parent->transform()->Find(std::string(c.name));
        if (!t) continue;
        const touch::Placement p = touch::Place(c);
        if (auto* rt = t->gameObject()->GetComponent<engine::RectTransform>()) {
            rt->anchorMin = rt->anchorMax = p.anchor;
            rt->anchoredPosition = p.position;
            rt->sizeDelta = p.size;
        }
        if (auto* image = t->gameObject()->GetComponent<engine::Image>()) {
            image->color = c.name == selected ? kSelected : kItem;
            // The opacity scales the alpha of the chosen colour: at 0.5 a plain item goes from
            // 0.45 to 0.225, the selected one from 0.75 to 0.375.
            image->color.a *= opacity;
        }
    }
    // With nothing selected the size slider rests at 1.
    if (sizeSlider) sizeSlider->SetValue(selected.empty() ? 1.0f : touch::SizeOf(selected));
    if (opacitySlider) opacitySlider->SetValue(opacity);
    refreshing_ = false;
}

void TouchLayoutPage::Select(const std::string& control) {
    // An unknown name leaves the present selection alone, so touch::SizeOf and touch::SetSize are
    // not asked about a control that does not exist.
    if (!touch::Find(control)) {
        engine::Log("TouchLayoutPage: there is no on-screen control named {}", control);
        return;
    }
    selected = control;
    Refresh();
}

// Shared by pointer drags and by MoveX and MoveY; moving a control also selects it. Refresh then
// shows the place the layout accepted, which may differ from the raw delta.
void TouchLayoutPage::Moved(const std::string& control, engine::Vector2 delta) {
    if (selected != control) selected = control;
    touch::Move(control, delta);
    Refresh();
}

void TouchLayoutPage::MoveX(float units) {
    if (!selected.empty()) Moved(selected, {units, 0});
}

void TouchLayoutPage::MoveY(float units) {
    if (!selected.empty()) Moved(selected, {0, units});
}

void TouchLayoutPage::SizeChanged() {
    if (refreshing_ || !sizeSlider) return;
    if (selected.empty()) {
        if (notice) notice->text = "Touch a control first, then set its size";
        // Puts the slider back to 1, as no control took the new size.
        Refresh();
        return;
    }
    touch::SetSize(selected, sizeSlider->value());
    Refresh();
}

void TouchLayoutPage::OpacityChanged() {
    if (refreshing_ || !opacitySlider) return;
    touch::SetOpacity(opacitySlider->value());
    Refresh();
}

void TouchLayoutPage::Swap() {
    touch::SetSwapped(!touch::Swapped());
    if (notice)
        notice->text = touch::Swapped() ? "The stick is on the right" : "The stick is on the left";
    Refresh();
}

void TouchLayoutPage::ResetLayout() {
    touch::Reset();
    // Clearing the selection before Refresh removes the highlight and returns the size slider to
    // 1.
    selected.clear();
    if (notice) notice->text = "Every control is back in its place";
    Refresh();
}

}  // namespace game
