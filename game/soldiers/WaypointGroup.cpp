/*
 * Keeps the object's children as an ordered route and finds waypoints by number or by place.
 * Numbered counts from 1 and IndexOf from 0, so the third child is Numbered(3) but has index 2.
 */
#include "game/soldiers/WaypointGroup.h"

namespace game {

void WaypointGroup::Describe(engine::TypeInfo<WaypointGroup>& t) {
    t.base<engine::Behaviour>().op("Collect", &WaypointGroup::Collect);
    ENGINE_DESCRIBE(t, WAYPOINTS_FIELDS);
}

void WaypointGroup::Start() {
    Collect();
}

void WaypointGroup::Collect() {
    myTransform = transform();
    // Without clearing, a repeated Collect would list each child twice.
    wayPoints.clear();
    for (engine::Transform* child : transform()->children()) wayPoints.emplace_back(child);
}

engine::Transform* WaypointGroup::Numbered(int n) const {
    if (n < 1 || n > int(wayPoints.size())) return nullptr;
    return wayPoints[size_t(n - 1)].get();
}

int WaypointGroup::IndexOf(const engine::Transform* waypoint) const {
    if (!waypoint) return -1;
    for (size_t i = 0; i < wayPoints.size(); ++i)
        if (wayPoints[i] == waypoint) return int(i);
    return -1;
}

}  // namespace game
