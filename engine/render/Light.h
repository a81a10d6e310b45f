#pragma once
// The sun, and the scene's fog. One directional light lights the level.
#include "engine/core/Component.h"

namespace engine {

class Light : public Behaviour {
public:
    ENGINE_TYPE(Light);
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    Color ambient{0.35f, 0.35f, 0.4f, 1};
    bool fog = false;
    Color fogColor{0.8f, 0.85f, 0.9f, 1};
    float fogDensity = 0.02f;
};

// Falling flakes, sparks and dust: an emitter the desktop animates; headless only keeps it.
class ParticleSystem : public Behaviour {
public:
    ENGINE_TYPE(ParticleSystem);
    Color color{1, 1, 1, 1};
    Vector3 area{20, 0, 20};       // box the particles are born in, around the object
    Vector3 velocity{0, -1.5f, 0};  // metres per second
    float rate = 200.0f;           // particles per second
    float lifetime = 6.0f;
    float size = 0.05f;
    bool playing = true;
    void Play() { playing = true; }
    void Stop() { playing = false; }
};

}  // namespace engine
