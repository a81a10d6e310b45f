#pragma once
// Procedural poses for the simple models: a model whose root carries an enabled Animator is
// moved by its "AnimState" parameter (0 idle, 1 walk, 2 run, 3 attack) when it is drawn. Only
// the picture moves: transforms, colliders and hit zones stay where the game put them, so a
// window shows what a headless run computes. A disabled animator (a ragdoll) leaves the parts
// where physics put them.
//
// Parts are recognised by name: "Leg", "Thigh", "Shin", "Foot" swing with the stride; "Arm",
// "Hand" swing against it and come up to aim when attacking; "Gun" and "Weapon" kick when
// attacking; everything else rides the body's bob and lean.
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Animator;
}

namespace engine::gl {

enum class Gait { Idle, Walk, Run, Attack };
enum class PartRole { Body, Leg, Arm, Gun };

struct PoseState {
    Gait gait = Gait::Idle;
    float time = 0;   // seconds of game time, so a paused game holds its pose
    float phase = 0;  // radians added to the stride, so a squad does not march in step
};

Gait GaitOf(const Animator& animator);
PartRole RoleOf(std::string_view partName);

// The offset, in the model root's space, for a part whose top (the hip or shoulder it swings
// from) is at `pivot`, also in root space. Left and right limbs swing in opposite phase.
glm::mat4 PoseOffset(const PoseState& pose, PartRole role, Vector3 pivot);

}  // namespace engine::gl
