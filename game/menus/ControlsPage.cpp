/*
 * Builds one row per bindable action and lets the player replace an input by pressing another. A
 * row's button calls Listen with "action/slot"; Update then polls for a key and hands it to Take,
 * which asks the bindings to change and reports the outcome. The pair listening and listeningSlot
 * is the page's whole mode, with an empty listening meaning idle. StopListening ends that mode and
 * gives Escape back through Input::keyWanted.
 */
#include "game/menus/ControlsPage.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Show.h"
#include "game/menus/Authored.h"
#include "game/player/Bindings.h"

namespace game {

using engine::Input;

namespace {

// Child names in the row template, indexed by slot number. Refresh casts the same index to
// bindings::Slot, so the order here must match that enum or inputs appear in the wrong column.
constexpr const char* kSlotNames[bindings::kSlots] = {"Key", "Alt", "Pad"};

// The text may sit on the named child itself or on a child of it called "Text", as on a button.
// Null when the row, the child or the text is absent.
engine::Text* TextUnder(engine::GameObject* row, const char* child) {
    engine::Transform* t = row ? row->transform()->Find(child) : nullptr;
    if (t && !t->gameObject()->GetComponent<engine::Text>()) t = t->Find("Text");
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

std::string LabelOf(std::string_view action) {
    const bindings::Action* a = bindings::Find(action);
    return a ? std::string(a->label) : std::string(action);
}

}  // namespace

void ControlsPage::Describe(engine::TypeInfo<ControlsPage>& t) {
    t.base<engine::Behaviour>()
        .op("Listen", &ControlsPage::Listen)
        .op("StopListening", &ControlsPage::StopListening)
        .op("ResetDefaults", &ControlsPage::ResetDefaults)
        .op("SwapSticks", &ControlsPage::SwapSticks);
    ENGINE_DESCRIBE(t, CONTROLS_PAGE_LINKS);
    ENGINE_DESCRIBE(t, CONTROLS_PAGE_LAYOUT);
    ENGINE_DESCRIBE(t, CONTROLS_PAGE_STATE);
}

// Rows have to exist before OnEnable, whose Refresh finds them by name.
void ControlsPage::Awake() {
    BuildRows();
}

void ControlsPage::OnEnable() {
    StopListening();
    Say("");
    Refresh();
}

// Without this, a page closed in mid-listen would leave Input::keyWanted set and Escape withheld
// from the pause.
void ControlsPage::OnDisable() {
    StopListening();
}

void ControlsPage::BuildRows() {
    engine::GameObject* parent = menus::Need(*this, rows, "rows");
    engine::GameObject* model = menus::Need(*this, rowTemplate, "rowTemplate");
    if (!parent || !model) return;
    const auto& actions = bindings::Actions();
    // Guards the division and remainder below against an authored 0.
    const int perColumn = std::max(1, rowsPerColumn);
    for (size_t i = 0; i < actions.size(); ++i) {
        engine::GameObject* row = Object::Instantiate(model, parent->transform());
        // The action's name is the key by which Refresh finds this row again.
        row->name = std::string(actions[i].name);
        if (auto* rt = row->GetComponent<engine::RectTransform>()) {
            const int column = int(i) / perColumn, line = int(i) % perColumn;
            rt->anchoredPosition = {(float(column) - 0.5f) * columnWidth, -float(line) * rowHeight};
        }
        if (engine::Text* label = TextUnder(row, "Label"))
            label->text = std::string(actions[i].label);
        for (int s = 0; s < bindings::kSlots; ++s) {
            engine::Transform* t = row->transform()->Find(kSlotNames[s]);
            auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
            if (!button) continue;
            const std::string target = fmt::format("{}/{}", actions[i].name, s);
            // The listener holds a Ref, so a click after the page is gone does nothing.
            engine::Ref<ControlsPage> self(this);
            button->AddListener([self, target] {
                if (self) self->Listen(target);
            });
        }
    }
}

// Redraws every slot from the bindings rather than just the changed one, since a rebind can alter
// two rows. Actions without a row are skipped.
void ControlsPage::Refresh() {
    if (sticksText)
        sticksText->text = bindings::SticksSwapped() ? "RIGHT STICK MOVES" : "LEFT STICK MOVES";
    engine::GameObject* parent = rows.get();
    if (!parent) return;
    for (const bindings::Action& a : bindings::Actions()) {
        engine::Transform* row = parent->transform()->Find(std::string(a.name));
        for (int s = 0; s < bindings::kSlots && row; ++s) {
            engine::Text* text = TextUnder(row->gameObject(), kSlotNames[s]);
            const bool waiting = listening == a.name && listeningSlot == s;
            if (text)
                text->text =
                    waiting ? "..."
                            : bindings::DisplayName(bindings::InputOf(a.name, bindings::Slot(s)));
        }
    }
}

void ControlsPage::Listen(const std::string& actionAndSlot) {
    // Splits at the last slash: "Reload/2" gives "Reload" and slot 2. Without a slash the whole
    // string is the action and the slot is 0.
    const size_t cut = actionAndSlot.rfind('/');
    const std::string action = actionAndSlot.substr(0, cut);
    const int slot = cut == std::string::npos ? 0 : std::atoi(actionAndSlot.c_str() + cut + 1);
    if (!bindings::Find(action) || slot < 0 || slot >= bindings::kSlots) {
        engine::Log("ControlsPage: there is no binding \"{}\" to change", actionAndSlot);
        return;
    }
    // Replaces any earlier request still waiting; the Refresh at the end turns that slot's "..."
    // back into its input.
    listening = action;
    listeningSlot = slot;
    // The click that asked may still be in the next frame's keys: it must not bind itself.
    listenFrom_ = engine::Time::frameCount + 2;
    // Escape is the page's now, not the pause's.
    Input::keyWanted = true;
    Show(listenPanel, true);
    if (listenText)
        listenText->text =
            fmt::format("Press a {} for {}\nEsc keeps {}",
                        slot == bindings::kPad ? "controller button" : "key", LabelOf(action),
                        bindings::DisplayName(bindings::InputOf(action, bindings::Slot(slot))));
    Refresh();
}

// Harmless when nothing is being listened for, which OnEnable and OnDisable rely on. It leaves the
// notice alone, so a message set just before it stays visible.
void ControlsPage::StopListening() {
    listening.clear();
    Input::keyWanted = false;
    Show(listenPanel, false);
    Refresh();
}

void ControlsPage::Update() {
    // A request made in frame 100 takes keys from frame 102 on.
    if (listening.empty() || engine::Time::frameCount < listenFrom_) return;
    // Tested ahead of the key scan, so Escape cancels and never reaches Take.
    if (Input::GetKeyDown("Escape")) {
        Say(fmt::format(
            "{} keeps {}", LabelOf(listening),
            bindings::DisplayName(bindings::InputOf(listening, bindings::Slot(listeningSlot)))));
        StopListening();
        return;
    }
    // When several inputs go down in one frame, the first in KeyNames order is taken.
    for (const std::string& key : Input::KeyNames()) {
        if (Input::GetKeyDown(key)) {
            Take(key);
            return;
        }
    }
}

void ControlsPage::Take(const std::string& input) {
    const bindings::Slot slot = bindings::Slot(listeningSlot);
    const bindings::Change c = bindings::Rebind(listening, slot, input);
    // Refused (a key for the controller, a reserved key): say why and keep listening.
    if (!c.done) {
        Say(c.refusal);
        return;
    }
    const std::string shown = bindings::DisplayName(input);
    // A displaced action receives another input in exchange. If R moves from Reload to Jump, which
    // had Space, the notice says that Reload now has Space.
    if (c.displaced.empty())
        Say(fmt::format("{}: {}", LabelOf(listening), shown));
    else
        Say(fmt::format("{} moved from {} to {}; {} now has {}", shown, LabelOf(c.displaced),
                        LabelOf(listening), LabelOf(c.displaced),
                        bindings::DisplayName(c.displacedGets)));
    // Comes last because the messages above still read listening, which this clears.
    StopListening();
}

void ControlsPage::ResetDefaults() {
    bindings::ResetToDefaults();
    // Also redraws the rows, so the defaults show without a separate Refresh.
    StopListening();
    Say("Every control is back on its default");
}

void ControlsPage::SwapSticks() {
    bindings::SetSticksSwapped(!bindings::SticksSwapped());
    Refresh();
    Say(bindings::SticksSwapped() ? "The right stick moves, the left one looks"
                                  : "The left stick moves, the right one looks");
}

// An empty line clears the notice without logging. A page with no notice text still logs its
// messages.
void ControlsPage::Say(const std::string& line) {
    if (notice) notice->text = line;
    if (!line.empty()) engine::Log("Controls: {}", line);
}

}  // namespace game
