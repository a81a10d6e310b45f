/*
 * Turns the shake that Effects sums at this object's position, times `strength`, into a small
 * rotation worked out afresh from the clock at each call.
 */
#include "engine/render/CameraShake.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Effects.h"

namespace engine {

void CameraShake::Describe(TypeInfo<CameraShake>& t) {
    t.base<Behaviour>()
        .field("strength", &CameraShake::strength)
        .property("amplitude", &CameraShake::amplitude);
}

float CameraShake::amplitude() const {
    return strength * Effects::Get().ShakeAt(transform()->position(), Time::time);
}

Quaternion CameraShake::Offset() const {
    const float a = amplitude();
    if (a <= 0) return Quaternion(1, 0, 0, 0);
    // Sines of unrelated rates make a tremor that never settles into a rhythm.
    const float t = Time::time;
    // The weights bound the turn: they add up to 1 for x and y and to 0.3 for z, so an amplitude
    // of 4 turns at most 4 degrees about x or y and 1.2 about z.
    const Vector3 degrees{std::sin(t * 47.0f) * 0.6f + std::sin(t * 83.0f) * 0.4f,
                          std::sin(t * 39.0f + 1.3f) * 0.6f + std::sin(t * 71.0f) * 0.4f,
                          std::sin(t * 29.0f + 2.1f) * 0.3f};
    return Quaternion(glm::radians(degrees * a));
}

}  // namespace engine
