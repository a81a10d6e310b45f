/*
 * Start picks the text once, by the static LevelIndex the menu left behind, so the index must be
 * set before this component starts.
 */
#include "game/menus/StatementScript.h"

#include "engine/core/Log.h"
#include "game/progress/Choice.h"

namespace game {

void StatementScript::Describe(engine::TypeInfo<StatementScript>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, STATEMENT_FIELDS);
}

void StatementScript::Start() {
    const int index = choice::Vonk_MenuScript::LevelIndex;
    if (!TutorialText) {
        engine::Log("StatementScript: TutorialText is not set");
        return;
    }
    // With three messages only 0 to 2 pass; otherwise the label keeps its text.
    if (index < 0 || index >= int(Messages.size())) {
        engine::Log("StatementScript: no entry {} in Messages", index);
        return;
    }
    TutorialText->text = Messages[size_t(index)];
}

}  // namespace game
