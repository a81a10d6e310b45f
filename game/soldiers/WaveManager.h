#pragma once
// A wave of soldiers made by spawners, as far as their spawners need it: how many of its
// soldiers have died. The level's own enemies come from the respawn points and are in no wave.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define WAVE_FIELDS(X) X(int, killedNpcs, 0)

class WaveManager : public engine::Behaviour {
public:
    ENGINE_TYPE(WaveManager);

    ENGINE_FIELDS(WAVE_FIELDS)
};

}  // namespace game
