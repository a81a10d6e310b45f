#include "engine/render/gl/Pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/anim/Animator.h"

namespace engine::gl {

namespace {

struct GaitLook {
    float strideHz;  // full stride cycles a second (two steps)
    float bob;       // metres the body rises per step
    float lean;      // degrees forward
    float legSwing;  // degrees either way
    float armSwing;
};

GaitLook LookOf(Gait g) {
    switch (g) {
        case Gait::Walk:
            return {0.9f, 0.035f, 3, 28, 18};
        case Gait::Run:
            return {1.5f, 0.07f, 12, 42, 30};
        case Gait::Attack:
            return {0, 0, 0, 0, 0};
        case Gait::Idle:
            break;
    }
    return {0.25f, 0.008f, 0, 0, 0};
}

bool Has(const std::string& lower, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return lower.find(w) != std::string::npos; });
}

// A rotation about the root's X axis through `pivot`.
glm::mat4 SwingAbout(Vector3 pivot, float degrees) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
    m = glm::rotate(m, glm::radians(degrees), glm::vec3(1, 0, 0));
    return glm::translate(m, -pivot);
}

}  // namespace

Gait GaitOf(const Animator& animator) {
    switch (animator.GetInteger("AnimState")) {
        case 1:
            return Gait::Walk;
        case 2:
            return Gait::Run;
        case 3:
            return Gait::Attack;
        default:
            return Gait::Idle;
    }
}

PartRole RoleOf(std::string_view partName) {
    std::string lower(partName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (Has(lower, {"leg", "thigh", "shin", "calf", "foot"})) return PartRole::Leg;
    if (Has(lower, {"arm", "hand"})) return PartRole::Arm;
    if (Has(lower, {"gun", "weapon", "rifle"})) return PartRole::Gun;
    return PartRole::Body;
}

glm::mat4 PoseOffset(const PoseState& pose, PartRole role, Vector3 pivot) {
    const GaitLook look = LookOf(pose.gait);
    const float stride = 2.0f * Mathf::PI * look.strideHz * pose.time + pose.phase;
    // Two bobs per stride: the body is highest as each leg passes under it.
    float bob = pose.gait == Gait::Idle ? look.bob * std::sin(stride)
                                        : look.bob * std::fabs(std::sin(stride));
    glm::mat4 body = glm::translate(glm::mat4(1.0f), Vector3(0, bob, 0)) *
                     SwingAbout(Vector3(0, 0, 0), look.lean);
    const float side = pivot.x < 0 ? -1.0f : 1.0f;
    switch (role) {
        case PartRole::Body:
            return body;
        case PartRole::Leg:
            // Legs swing from the hip and do not bob, or the feet would leave the ground.
            return SwingAbout(pivot, look.legSwing * side * std::sin(stride));
        case PartRole::Arm: {
            if (pose.gait == Gait::Attack) return body * SwingAbout(pivot, -75.0f);
            return body * SwingAbout(pivot, -look.armSwing * side * std::sin(stride));
        }
        case PartRole::Gun: {
            if (pose.gait != Gait::Attack) return body;
            // A short kick back every shot of a burst, about eight a second.
            float kick = std::pow(1.0f - std::fmod(pose.time * 8.0f + pose.phase, 1.0f), 4.0f);
            return body * glm::translate(glm::mat4(1.0f), Vector3(0, 0.01f * kick, -0.06f * kick));
        }
    }
    return body;
}

}  // namespace engine::gl
