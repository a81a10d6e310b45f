/*
 * Gathers waypoints and patrols while the map is read, then turns them into a Route object and
 * gives the patrols their starting points. AddWaypoint and AddPatrol calls have to come before
 * Build, which works on what has been gathered so far.
 */
#include "game/mission/MissionRoutes.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/soldiers/AI.h"
#include "game/soldiers/WaypointGroup.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

bool MissionRoutes::AddWaypoint(int number, const Vector3& localPosition) {
    for (const auto& w : waypoints_)
        if (w.first == number) return false;
    waypoints_.emplace_back(number, localPosition);
    return true;
}

// Null arrives from a cell for which there was no enemy template.
void MissionRoutes::AddPatrol(GameObject* soldier) {
    if (soldier) patrols_.push_back(soldier);
}

int MissionRoutes::Build(GameObject* parent, const std::string& source) const {
    if (waypoints_.empty()) {
        if (patrols_.empty()) return 0;
        engine::Log("{}: {} patrol soldier(s) but no waypoints; they stand guard", source,
                    patrols_.size());
        return 1;
    }
    auto ordered = waypoints_;
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    GameObject* route = GameObject::Create("Route", parent->transform());
    for (const auto& [number, at] : ordered)
        GameObject::Create(fmt::format("W{}", number), route->transform())
            ->transform()
            ->SetLocalPosition(at);
    auto* group = route->AddComponent<WaypointGroup>();

    int problems = 0;
    for (GameObject* soldier : patrols_) {
        AI* ai = soldier->GetComponent<AI>();
        if (!ai) {
            engine::Log("{}: patrol soldier '{}' has no AI", source, soldier->name);
            ++problems;
            continue;
        }
        // Local to the Soldiers group, while waypoints are local to the map's parent; the two
        // compare directly because the group is not moved after it is made.
        const Vector3 at = soldier->transform()->localPosition();
        const auto nearest =
            std::min_element(ordered.begin(), ordered.end(), [&](auto& a, auto& b) {
                return glm::length(a.second - at) < glm::length(b.second - at);
            });
        ai->waypointGroup = group;
        // A 1-based place in the sorted route, not the number on the map: with waypoints 2, 5 and
        // 7, a soldier nearest to 5 gets 2.
        ai->firstWaypoint = int(nearest - ordered.begin()) + 1;
    }
    return problems;
}

}  // namespace game
