/*
 * Calls TypeOf for each render type and drops the result: the calls are made only for their effect
 * on the type registry.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Camera.h"
#include "engine/render/BlastEffect.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Flare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RegisterRenderTypes() {
    TypeOf<Material>();
    TypeOf<MeshRenderer>();
    TypeOf<Light>();
    TypeOf<ParticleSystem>();
    TypeOf<Camera>();
    TypeOf<Flare>();
    TypeOf<BlastEffect>();
    TypeOf<CameraShake>();
}

}  // namespace engine
