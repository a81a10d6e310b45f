#pragma once
// Shows the text of the mission chosen in the menu (one authored text per mission).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

namespace game {

#define STATEMENT_FIELDS(X)                                                 \
    X(std::vector<std::string>, Messages, {}) /* indexed like LevelIndex */ \
    X(engine::Ref<engine::Text>, TutorialText, {})

class StatementScript : public engine::Behaviour {
public:
    ENGINE_TYPE(StatementScript);

    ENGINE_FIELDS(STATEMENT_FIELDS)

    void Start() override;
};

}  // namespace game
