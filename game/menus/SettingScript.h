#pragma once
// A volume callback that only logs; the value is not used.
#include "engine/core/Component.h"

namespace game {

class SettingScript : public engine::Behaviour {
public:
    ENGINE_TYPE(SettingScript);
    void SetVolume(float volume);
};

}  // namespace game
