#include "game/menus/prefsenabled.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/menus/Authored.h"
#include "game/progress/Keys.h"

namespace game {

using engine::Prefs;

void prefsenabled::Describe(engine::TypeInfo<prefsenabled>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, PREFS_FIELDS);
}

void prefsenabled::OnEnable() {
    int stored = Prefs::GetInt(keys::gunsUnLocked);
    // Only 0 to 2 can be on the way to the third enabling; anything else starts the count again.
    if (stored < 0 || stored > 2) {
        engine::Log("prefsenabled: \"gunsUnLocked\" held {}; counted from 0", stored);
        stored = 0;
    }
    const int count = stored + 1;
    Prefs::SetInt(keys::gunsUnLocked, count);
    if (count != 3) return;
    menus::Show(*this, unlockedpanel, "unlockedpanel", true);
    menus::Show(*this, ghunselectionpanel, "ghunselectionpanel", false);
    Prefs::SetInt(keys::gunsUnLocked, 0);
}

}  // namespace game
