/*
 * Publishes a SetVolume operation that ignores the number it is given and writes only a log line.
 */
#include "game/menus/SettingScript.h"

#include "engine/core/Log.h"

namespace game {

void SettingScript::Describe(engine::TypeInfo<SettingScript>& t) {
    t.base<engine::Behaviour>().op("SetVolume", &SettingScript::SetVolume);
}

void SettingScript::SetVolume(float) {
    engine::Log("Music");
}

}  // namespace game
