#pragma once
// A patrol route: the group object's children, in child order, are its waypoints. Soldiers
// number them from 1 (AI.firstWaypoint) and walk them back and forth.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define WAYPOINTS_FIELDS(X)                                       \
    X(bool, drawWaypoints, false) /* editor display only */       \
    X(std::vector<engine::Ref<engine::Transform>>, wayPoints, {}) \
    X(engine::Ref<engine::Transform>, myTransform, {})

class WaypointGroup : public engine::Behaviour {
public:
    ENGINE_TYPE(WaypointGroup);

    ENGINE_FIELDS(WAYPOINTS_FIELDS)

    void Start() override;
    // Clears the route and takes the children again, in child order.
    void Collect();
    // Waypoint number n (1-based), or null when the route has no such waypoint.
    engine::Transform* Numbered(int n) const;
    // Zero-based place of `waypoint` on the route, or -1.
    int IndexOf(const engine::Transform* waypoint) const;
};

}  // namespace game
