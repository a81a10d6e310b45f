// The global side of physics: gravity, collision ignoring, syncing and stepping by hand.
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Forwards the global physics calls to the one PhysicsWorld. The two ignore setters compare the
// wanted state with the one in the world's filter, store it when it differs, and only then have
// the world refresh its pairs. Layer numbers pass a range check first, which logs and refuses
// anything outside 0 to 31.
bool LayerOk(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log("Physics.IgnoreLayerCollision: layer {} is outside 0..31", layer);
    return false;
}

}  // namespace

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(const Vector3& g) {
    PhysicsWorld::Get().SetGravity(g);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) {
        Log("Physics.IgnoreCollision: a collider is missing");
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // Asking for the state that already holds ends here, without a pair refresh.
    if (world.filter().PairIgnored(a, b) == ignore) return;
    world.filter().IgnorePair(a, b, ignore);
    // The filter must already hold the new state when the pairs are refreshed. The argument is
    // true when collisions are being switched back on.
    world.RefreshPairs(!ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return a && b && PhysicsWorld::Get().filter().PairIgnored(a, b);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!LayerOk(layer1) || !LayerOk(layer2)) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    if (world.filter().LayersIgnored(layer1, layer2) == ignore) return;
    world.filter().IgnoreLayers(layer1, layer2, ignore);
    world.RefreshPairs(!ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer out of range reads as not ignored, after a log line.
    return LayerOk(layer1) && LayerOk(layer2) &&
           PhysicsWorld::Get().filter().LayersIgnored(layer1, layer2);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().registry().ResyncAll();
}

void Physics::Simulate(float step) {
    PhysicsWorld::Get().Step(step);
}

}  // namespace engine
