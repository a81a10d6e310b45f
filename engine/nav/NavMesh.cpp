/*
 * Answers path and nearest-point questions through the one NavWorld, which holds the settings, the
 * mesh and the Detour query. CalculatePath and SamplePosition call Prepare before they touch the
 * mesh, so the first query may pay for a bake. Both clear their result up front, so a false return
 * leaves no answer from an earlier call.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavWorld.h"

namespace engine {

NavBuildSettings& NavMesh::buildSettings() {
    return NavWorld::Get().settings;
}
int& NavMesh::bakeLayerMask() {
    return NavWorld::Get().layerMask;
}

bool NavMesh::Bake() {
    NavWorld& nav = NavWorld::Get();
    // Dropped first, so that Prepare cannot simply keep the mesh already in use.
    nav.Drop();
    return nav.Prepare();
}

bool NavMesh::hasMesh() {
    return NavWorld::Get().Prepare();
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
    path = NavMeshPath{};
    NavWorld& nav = NavWorld::Get();
    if (!IsFinite(source) || !IsFinite(target) || !nav.Prepare()) return false;
    dtPolyRef from, to;
    Vector3 start, end;
    if (!nav.Nearest(source, NavWorld::kAgentReach, from, start) ||
        !nav.Nearest(target, NavWorld::kAgentReach, to, end))
        return false;
    constexpr int kMaxPolys = 2048, kMaxCorners = 256;
    static dtPolyRef polys[kMaxPolys];
    int count = 0;
    dtStatus status =
        nav.query()->findPath(from, to, &start.x, &end.x, &nav.filter(), polys, &count, kMaxPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // A path that stops short of the target's polygon is partial.
    bool complete = polys[count - 1] == to && !(status & DT_PARTIAL_RESULT);
    float corners[kMaxCorners * 3];
    int ncorners = 0;
    Vector3 goal = end;
    // A partial path ends in the last polygon found, so the goal moves to the point of that
    // polygon nearest the target; otherwise the corners would aim outside the polygons found.
    if (!complete) nav.query()->closestPointOnPoly(polys[count - 1], &end.x, &goal.x, nullptr);
    nav.query()->findStraightPath(&start.x, &goal.x, polys, count, corners, nullptr, nullptr,
                                  &ncorners, kMaxCorners);
    for (int i = 0; i < ncorners; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    NavWorld& nav = NavWorld::Get();
    if (!IsFinite(source) || !std::isfinite(maxDistance) || maxDistance <= 0 || !nav.Prepare())
        return false;
    const float reach[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    Vector3 onMesh;
    if (!nav.Nearest(source, reach, ref, onMesh)) return false;
    float d = glm::length(onMesh - source);
    // The reach is per axis, so the straight distance is checked too: with maxDistance 1, a point
    // off by 1 on each axis is 1.73 away and is refused.
    if (d > maxDistance) return false;
    hit = NavMeshHit{onMesh, d, true};
    return true;
}

}  // namespace engine
