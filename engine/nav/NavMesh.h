#pragma once
// The navigation mesh of the loaded level: baked from its solid static colliders the first
// time an agent or a query needs it after the level geometry changed (a level load, a mission
// switched on), and kept per level geometry, so that coming back to a level costs no bake.
// Colliders on agents' own objects are not part of it.
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMesh {
public:
    // Bake settings; a change applies at the next bake (Bake() forces one).
    static NavBuildSettings& buildSettings();
    // Layers whose static colliders make the mesh.
    static int& bakeLayerMask();

    // Bakes now (or fetches the cached mesh); false, with a log line, when nothing walkable.
    static bool Bake();
    static bool hasMesh();

    // Corners of the shortest path between the mesh points nearest `source` and `target` (each
    // within an agent's reach of the mesh). A target that cannot be reached gives a partial
    // path to the reachable point nearest it.
    static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path);
    // The mesh point nearest `source` within `maxDistance`.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
};

}  // namespace engine
