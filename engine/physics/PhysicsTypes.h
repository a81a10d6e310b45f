#pragma once

namespace engine {
// Makes the physics components (colliders, rigid bodies, joints) known by name.
void RegisterPhysicsTypes();
}  // namespace engine
