/*
 * Gathers the triangles for a bake: it flushes the physics world, then walks its registry and
 * appends each solid static object that passes the layer mask and belongs to no agent.
 */
#include "engine/nav/LevelGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

NavGeometry CollectLevelGeometry(int layerMask) {
    NavGeometry g;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Flush();
    for (const auto& o : world.registry().objects()) {
        if (o->kind != PhysicsObject::Kind::Static || o->trigger()) continue;
        const Collider* c = o->colliders[0];
        // Layers are bit numbers: layer 3 passes when the mask contains 8.
        if (!((1 << o->layer) & layerMask) || c->GetComponentInParent<NavMeshAgent>()) continue;
        c->AppendTriangles(g.verts, g.tris);
    }
    return g;
}

}  // namespace engine
