#pragma once
// The ears of the scene, usually on the camera. Its statics are the whole program's volume
// and pause switch; they start at 1 and false with every program run.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    ENGINE_TYPE(AudioListener);

    static inline float volume = 1.0f;
    // Holds every voice in place, except those of sources that ignore it.
    static inline bool pause = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
