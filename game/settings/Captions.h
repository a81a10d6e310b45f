#pragma once
// Captions for what the player hears but may not see: gunfire, explosions and soldiers'
// voices, each with where it came from (ahead, left, right, behind), on the HUD while the
// "opt.captions" setting is on. A caption stays a few seconds of real time; the same sound
// again from the same side renews it instead of adding a line.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class Captions : public engine::Behaviour {
public:
    ENGINE_TYPE(Captions);

    engine::Ref<engine::Text> label;  // the lines, newest at the bottom
    float seconds = 3;                // each caption's time on screen, real time
    int most = 3;                     // lines at once
    std::string last;                 // the newest caption, for scenarios and tests

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // What the player reads for `clip` heard from `at` by ears at `ear` turned by `turn`;
    // empty for a sound that gets no caption.
    static std::string For(std::string_view clip, engine::Vector3 at, engine::Vector3 ear,
                           engine::Quaternion turn);

private:
    void Heard(const engine::AudioSource& source, const engine::AudioClip& clip);
    void Show();

    struct Line {
        std::string text;
        double until;
    };
    std::vector<Line> lines_;
    int listening_ = 0;
};

}  // namespace game
