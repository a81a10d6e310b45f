#pragma once
// A sound: mono float samples at a frequency. Clips are assets made by the game at start (see
// Synth.h) and found by name, so `{"asset": "shot_pistol"}` and Ref<AudioClip> fields reach
// them. A clip may carry only its length (headless tools that need no samples).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioClip : public Object {
public:
    ENGINE_TYPE(AudioClip);

    float length = 0;       // seconds
    int frequency = 22050;  // samples a second
    int channels = 1;
    std::vector<float> samples;  // in [-1, 1]

    // Registers the clip under `name`, replacing a clip of that name. A frequency that is not
    // positive is logged and replaced by 22050.
    static AudioClip* Create(std::string name, std::vector<float> samples, int frequency);
    // Registers a recipe for the clip: its samples are made the first time it is looked for.
    static void CreateLater(std::string name, std::function<std::vector<float>()> make,
                            int frequency);
    // A clip of `length` seconds that keeps no samples.
    static AudioClip* CreateSilent(std::string name, float length, int frequency = 22050);
    static AudioClip* Find(std::string_view name);
};

}  // namespace engine
