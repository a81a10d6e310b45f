#pragma once
// Shares the game through the phone's share sheet: one text intent built step by step through
// the Android bridge. On the desktop the bridge's answer is the clipboard.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/menus/GameLinks.h"

namespace game {

#define SHARE_FIELDS(X)                                                     \
    X(std::string, subject, {}) /* the game's title unless authored */      \
    X(std::string, body, {})    /* the game's store page unless authored */ \
    X(engine::Ref<GameLinks>, links, {})

class ShareApp : public engine::Behaviour {
public:
    ENGINE_TYPE(ShareApp);

    ENGINE_FIELDS(SHARE_FIELDS)

    void Awake() override;
    void shareText();
};

}  // namespace game
