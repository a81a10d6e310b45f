#pragma once
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// The triangles of the solid static colliders in the physics world on `layerMask`, leaving out
// colliders on agents (an agent must not see itself as an obstacle).
NavGeometry CollectLevelGeometry(int layerMask);

}  // namespace engine
