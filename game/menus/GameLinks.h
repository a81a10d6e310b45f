#pragma once
// The game's title and the three pages a few buttons leave the game for (its store page, the
// developer's list of games, the privacy policy). Authored once, in the GameLinks template,
// and placed in each scene whose buttons open them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

#define LINKS_FIELDS(X)               \
    X(std::string, title, {})         \
    X(std::string, storePage, {})     \
    X(std::string, developerPage, {}) \
    X(std::string, privacyPage, {})

class GameLinks : public engine::Component {
public:
    ENGINE_TYPE(GameLinks);

    ENGINE_FIELDS(LINKS_FIELDS)
};

// Hands one of the pages to the system to open. `who` names the caller for the log line when
// no links are authored; a page that is no http(s) link is refused by the opener.
void OpenStorePage(const GameLinks* links, const char* who);
void OpenDeveloperPage(const GameLinks* links, const char* who);
void OpenPrivacyPolicy(const GameLinks* links, const char* who);

}  // namespace game
