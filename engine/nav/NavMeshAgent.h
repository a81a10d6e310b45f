#pragma once
// An agent that walks its object over the navigation mesh, moved by the crowd each physics
// step: it follows a path to its destination at up to `speed`, changing speed by at most
// `acceleration`, steering round other agents.
//
// It is placed on the mesh when it is enabled (and again when re-enabled, or when game code
// moves its transform): the nearest point of the mesh within a small reach of its position. An
// agent with no mesh near it reports isOnNavMesh false and refuses destinations until it is
// warped onto the mesh. Settings may be changed at any time and apply at the next step.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ObstacleAvoidanceType { None, Low, Medium, Good, High };
template <>
struct EnumNames<ObstacleAvoidanceType> {
    static inline const std::vector<std::string> names = {"None", "Low", "Medium", "Good", "High"};
};

class NavMeshAgent : public Behaviour {
public:
    ENGINE_TYPE(NavMeshAgent);

    float speed = 3.5f;           // m/s
    float angularSpeed = 120.0f;  // degrees/s the object turns towards its heading
    float acceleration = 8.0f;    // m/s²
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the object's origin above the mesh
    bool isStopped = false;   // keeps the path but brakes to a stand
    bool updatePosition = true;
    bool updateRotation = true;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::Medium;

    // Asks for a path to the point of the mesh nearest `target`; false when the agent is not
    // on the mesh or no mesh is near the target.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    // Puts the agent at the point of the mesh nearest `position`, dropping its path.
    bool Warp(const Vector3& position);
    void ResetPath();
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }

    bool isOnNavMesh() const;
    // A path is being followed (or asked for); false again once the agent has arrived.
    bool hasPath() const;
    bool pathPending() const;
    // Along the path, from the agent to its destination; 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const;
    Vector3 desiredVelocity() const;
    // Where the agent stands on the mesh (the transform follows it when updatePosition).
    Vector3 nextPosition() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavWorld;
    int index_ = -1;  // in the crowd; -1 while not on the mesh
    bool placeWanted_ = false;
    bool moving_ = false;  // has a target it has not reached
    Vector3 destination_{0, 0, 0};
    Vector3 lastWritten_{0, 0, 0};
    struct Applied {
        float speed, acceleration, radius, height;
        bool stopped;
        ObstacleAvoidanceType avoidance;
        bool far;  // out of the main camera's detail range: no avoidance sampling
        bool operator==(const Applied&) const = default;
    } applied_{};
};

}  // namespace engine
