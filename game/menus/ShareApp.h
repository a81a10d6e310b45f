#pragma once
// Shares the game through the phone's share sheet: one text intent built step by step through
// the Android bridge. On the desktop the bridge's answer is the clipboard.
#include <string>

#include "engine/core/Component.h"
#include "game/menus/GameLinks.h"

namespace game {

class ShareApp : public engine::Behaviour {
public:
    ENGINE_TYPE(ShareApp);

    std::string subject;  // the game's title unless authored
    std::string body;     // the game's store page unless authored
    engine::Ref<GameLinks> links;

    void Awake() override;
    void shareText();
};

}  // namespace game
