#pragma once
// Shows the text of the mission chosen in the menu (one authored text per mission).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class StatementScript : public engine::Behaviour {
public:
    ENGINE_TYPE(StatementScript);

    std::vector<std::string> Messages;  // indexed like LevelIndex
    engine::Ref<engine::Text> TutorialText;

    void Start() override;
};

}  // namespace game
