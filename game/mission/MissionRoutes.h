#pragma once
// The patrol route of a mission map: waypoints '1' to '9', walked in number order, and the
// soldiers ('R') that walk it, each from the waypoint nearest to it.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class MissionRoutes {
public:
    // False when waypoint `number` is already placed.
    bool AddWaypoint(int number, const engine::Vector3& localPosition);
    void AddPatrol(engine::GameObject* soldier);
    // Makes the object "Route" under `parent`, one child per waypoint in number order, and
    // puts every patrol on it. Returns the number of problems logged.
    int Build(engine::GameObject* parent, const std::string& source) const;

private:
    std::vector<std::pair<int, engine::Vector3>> waypoints_;
    std::vector<engine::GameObject*> patrols_;
};

}  // namespace game
