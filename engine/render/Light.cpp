/*
 * Registers the fields of Light and ParticleSystem under the names given here; neither type
 * computes anything itself.
 */
#include "engine/render/Light.h"

namespace engine {

void Light::Describe(TypeInfo<Light>& t) {
    t.base<Behaviour>()
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient)
        .field("fog", &Light::fog)
        .field("fogColor", &Light::fogColor)
        .field("fogDensity", &Light::fogDensity);
}

// Play and Stop only set the `playing` flag, which is registered as a field too, so both routes
// change the same state and particles already in the air are not tracked here.
void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
    t.base<Behaviour>()
        .field("color", &ParticleSystem::color)
        .field("area", &ParticleSystem::area)
        .field("velocity", &ParticleSystem::velocity)
        .field("rate", &ParticleSystem::rate)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("size", &ParticleSystem::size)
        .field("playing", &ParticleSystem::playing)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop);
}

}  // namespace engine
