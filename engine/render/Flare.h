#pragma once
// A short-lived effect's life: from the moment its object is shown, it swells from `growFrom`
// to `growTo` times its authored size, easing out, and fades out over the last part of its
// `duration` (from `fadeAfter`, a fraction of it), in game time, so a pause holds it and bullet
// time slows it. Then it hides its object (or, with `hideAtEnd` off, leaves it faded out for
// whatever owns it, an object pool say), to come back fresh the next time it is shown: a
// blast's fireball, a puff of dust, a spray of blood.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class MeshRenderer;

class Flare : public Behaviour {
public:
    ENGINE_TYPE(Flare);

    float duration = 0.5f;  // seconds
    float growFrom = 1, growTo = 1;
    float fadeAfter = 0.3f;  // of the duration
    bool hideAtEnd = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // 0 at the start, 1 at the end.
    float progress() const;

private:
    void Apply(float t);

    Vector3 authoredScale_{1, 1, 1};
    float startedAt_ = 0;
    std::vector<std::pair<Ref<MeshRenderer>, float>> renderers_;  // and their authored alpha
};

}  // namespace engine
