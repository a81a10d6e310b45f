/*
 * Opens an authored web page for a caller: each public function picks its page by member pointer,
 * and Open does the shared null check before handing the address to the system.
 */
#include "game/menus/GameLinks.h"

#include "engine/core/Log.h"
#include "engine/os/Links.h"

namespace game {

void GameLinks::Describe(engine::TypeInfo<GameLinks>& t) {
    t.base<engine::Component>();
    ENGINE_DESCRIBE(t, LINKS_FIELDS);
}

namespace {
void Open(const GameLinks* links, std::string GameLinks::*page, const char* who) {
    if (!links) {
        engine::Log("{}: no GameLinks to open a page from", who);
        return;
    }
    // The member pointer is applied here, after the null check has passed.
    engine::os::OpenURL(links->*page);
}
}  // namespace

void OpenStorePage(const GameLinks* links, const char* who) {
    Open(links, &GameLinks::storePage, who);
}
void OpenDeveloperPage(const GameLinks* links, const char* who) {
    Open(links, &GameLinks::developerPage, who);
}
void OpenPrivacyPolicy(const GameLinks* links, const char* who) {
    Open(links, &GameLinks::privacyPage, who);
}

}  // namespace game
