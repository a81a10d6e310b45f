#pragma once
// The settings page's controls: a row for every action the player can bind, with its two
// keyboard-or-mouse inputs and its controller button. Pressing one of them listens for the
// next key, mouse button or controller button, which then holds the action; Escape keeps what
// it had (in a paused mission too: meanwhile it does not resume). An input that held another
// action swaps with it, and the notice says so. STICKS swaps the controller's moving and
// looking sticks. RESET puts every action back on its defaults. The rows are built from
// `rowTemplate` when the page wakes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

namespace game {

// Links
#define CONTROLS_PAGE_LINKS(X)                                                            \
    X(engine::Ref<engine::GameObject>, rows, {})        /* the rows' parent */            \
    X(engine::Ref<engine::GameObject>, rowTemplate, {}) /* Label, Key, Alt, Pad (Text) */ \
    X(engine::Ref<engine::Text>, notice, {})            /* the last change, or why not */ \
    X(engine::Ref<engine::GameObject>, listenPanel, {}) /* covers the page meanwhile */   \
    X(engine::Ref<engine::Text>, listenText, {})                                          \
    X(engine::Ref<engine::Text>, sticksText, {}) /* which stick moves */

// Layout, in canvas units
#define CONTROLS_PAGE_LAYOUT(X) \
    X(int, rowsPerColumn, 16)   \
    X(float, rowHeight, 30)     \
    X(float, columnWidth, 470)

// Run-time state
#define CONTROLS_PAGE_STATE(X)                             \
    X(std::string, listening, "") /* the action waiting */ \
    X(int, listeningSlot, 0)      /* 0 key, 1 other key, 2 controller */

class ControlsPage : public engine::Behaviour {
public:
    ENGINE_TYPE(ControlsPage);
    ENGINE_FIELDS(CONTROLS_PAGE_LINKS)
    ENGINE_FIELDS(CONTROLS_PAGE_LAYOUT)
    ENGINE_FIELDS(CONTROLS_PAGE_STATE)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // "Reload/0": listens for the input of that action's slot.
    void Listen(const std::string& actionAndSlot);
    void StopListening();
    void ResetDefaults();
    void SwapSticks();

private:
    void BuildRows();
    void Refresh();
    void Take(const std::string& input);
    void Say(const std::string& line);

    int listenFrom_ = 0;  // the first frame whose keys count
};

}  // namespace game
