#pragma once
// A wave of soldiers made by spawners, as far as their spawners need it: how many of its
// soldiers have died. The level's own enemies come from the respawn points and are in no wave.
#include "engine/core/GameObject.h"

namespace game {

class WaveManager : public engine::Behaviour {
public:
    ENGINE_TYPE(WaveManager);

    int killedNpcs = 0;
};

}  // namespace game
