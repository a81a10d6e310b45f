#include "engine/render/gl/SceneGather.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "engine/render/gl/MeshData.h"
#include "engine/render/gl/Pose.h"

namespace engine::gl {

namespace {

// Metres beyond the view an object is still gathered, so that a wall just behind the camera
// still throws its shadow into the picture.
constexpr float kShadowReach = 4.0f;

// Bounding radius of each unit shape around its centre, from the meshes themselves.
float ShapeRadius(MeshShape s) {
    static const std::array<float, 6> radii = [] {
        std::array<float, 6> r{};
        for (size_t i = 0; i < r.size(); ++i) r[i] = BuildMesh(MeshShape(i)).radius;
        return r;
    }();
    return radii[size_t(s)];
}

// Half the shape's height along its own Y, where a limb hangs from.
float ShapeHalfHeight(MeshShape s) {
    return s == MeshShape::Capsule || s == MeshShape::Cylinder ? 1.0f : 0.5f;
}

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

Vector3 ScaleOf(const glm::mat4& m) {
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

struct PoseContext {
    bool active = false;
    PoseState state;
    // A part takes the role its own name or its nearest named bone gives it: the rigs put
    // meshes on children called "Mesh" under bones called "LeftLeg", "Gun"...
    PartRole role = PartRole::Body;
    glm::mat4 root{1.0f}, rootInverse{1.0f};
};

// Below these many pixels of projected radius a round shape is drawn with its low detail, and
// with its least.
constexpr float kLowDetailPixels = 80.0f;
constexpr float kLeastDetailPixels = 20.0f;

// The player's detail level shrinks what a shape seems to cover, so lower levels drop to the
// simpler shapes nearer the eye.
float DetailScale() {
    constexpr float kScales[] = {0.25f, 0.5f, 1.0f};
    return kScales[std::clamp(RenderQuality::detail, 0, 2)];
}
// A caster smaller than this (metres of bounding radius) covers a few texels of the shadow
// map at most; a head, an arm or a gun is not worth its triangles there.
constexpr float kSmallestCaster = 0.3f;

// What the walk does with a component; most (colliders, game logic) it passes by.
enum class Kind { Other, Mesh, Animator, Particles, Light };

Kind KindOf(const Object* c) {
    if (dynamic_cast<const MeshRenderer*>(c)) return Kind::Mesh;
    if (dynamic_cast<const Animator*>(c)) return Kind::Animator;
    if (dynamic_cast<const ParticleSystem*>(c)) return Kind::Particles;
    if (dynamic_cast<const Light*>(c)) return Kind::Light;
    return Kind::Other;
}

struct Walker {
    const GatherView& view;
    SceneFrame& frame;
    bool sunFound = false;
    PerConcreteType<Kind> kinds;

    void Visit(GameObject* go, const glm::mat4& parentWorld, const PoseContext& parentPose) {
        const glm::mat4 world = parentWorld * LocalMatrix(*go->transform());
        PoseContext pose = parentPose;
        if (pose.active) {
            const PartRole role = RoleOf(go->name);
            if (role != PartRole::Body) pose.role = role;
        }
        for (auto& c : go->components()) {
            Component* comp = c.get();
            switch (kinds.Get(comp, KindOf)) {
                case Kind::Mesh:
                    if (comp->enabled()) Add(*static_cast<MeshRenderer*>(comp), world, pose);
                    break;
                case Kind::Animator:
                    if (comp->enabled()) pose = PoseOf(*go, *static_cast<Animator*>(comp), world);
                    break;
                case Kind::Particles:
                    if (comp->enabled())
                        frame.particles.push_back({static_cast<ParticleSystem*>(comp),
                                                   Vector3(world[3]), comp->GetInstanceID()});
                    break;
                case Kind::Light:
                    if (comp->enabled() && !sunFound) TakeSun(*static_cast<Light*>(comp), world);
                    break;
                case Kind::Other:
                    break;
            }
        }
        for (Transform* child : go->transform()->children())
            if (child->gameObject()->activeSelf()) Visit(child->gameObject(), world, pose);
    }

    PoseContext PoseOf(const GameObject& go, const Animator& a, const glm::mat4& world) const {
        PoseContext p;
        p.active = true;
        p.state.gait = GaitOf(a);
        p.state.time = view.time * a.speed;
        // Golden-ratio steps spread the squad's strides evenly over the circle.
        p.state.phase = float(go.GetInstanceID() % 97) * 2.39996f;
        p.root = world;
        p.rootInverse = glm::inverse(world);
        return p;
    }

    void TakeSun(const Light& l, const glm::mat4& world) {
        sunFound = true;
        frame.sun = &l;
        frame.toSun = -glm::normalize(Vector3(world[2]));
        frame.fog = l.fog;
    }

    void Add(const MeshRenderer& r, glm::mat4 model, const PoseContext& pose) {
        if (pose.active) {
            glm::mat4 inRoot = pose.rootInverse * model;
            Vector3 centre(inRoot[3]);
            float half = glm::length(Vector3(inRoot[1])) * ShapeHalfHeight(r.mesh);
            model = pose.root * PoseOffset(pose.state, pose.role, centre + Vector3(0, half, 0)) *
                    inRoot;
        }
        DrawItem item;
        item.mesh = r.mesh;
        item.material = r.sharedMaterial();
        item.castShadows = r.castShadows;
        item.model = model;
        item.scale = ScaleOf(model);
        item.centre = Vector3(model[3]);
        item.radius = ShapeRadius(r.mesh) * std::max({item.scale.x, item.scale.y, item.scale.z});
        if (!view.frustum.Sees(item.centre, item.radius + kShadowReach)) {
            ++frame.culled;
            return;
        }
        if (item.radius < kSmallestCaster) item.castShadows = false;
        const float distance = std::max(glm::length(item.centre - view.eye), 0.1f);
        const float pixels = item.radius * view.pixelsPerMetre / distance * DetailScale();
        if (pixels < kLeastDetailPixels)
            item.detail = MeshDetail::Least;
        else if (pixels < kLowDetailPixels)
            item.detail = MeshDetail::Low;
        Color base = item.material ? item.material->color : Color{0.7f, 0.7f, 0.7f, 1};
        item.color = {base.r * r.tint.r, base.g * r.tint.g, base.b * r.tint.b, base.a * r.tint.a};
        if (item.color.a <= 0) return;  // faded out: nothing to draw
        frame.items.push_back(item);
    }
};

}  // namespace

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    Frustum f;
    const glm::mat4 t = glm::transpose(m);  // rows of m as columns
    const glm::vec4 r0 = t[0], r1 = t[1], r2 = t[2], r3 = t[3];
    const glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) f.planes[i] = planes[i] / glm::length(Vector3(planes[i]));
    return f;
}

bool Frustum::Sees(Vector3 centre, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    return true;
}

void GatherScene(Engine& engine, const GatherView& view, SceneFrame& frame) {
    frame.items.clear();
    frame.particles.clear();
    frame.sun = nullptr;
    frame.toSun = glm::normalize(Vector3(0.3f, 0.8f, -0.4f));
    frame.fog = false;
    frame.culled = 0;
    Walker w{view, frame};
    for (auto& o : engine.objects()) {
        GameObject* go = o.get();
        if (go->transform()->parent() || !go->inWorld() || !go->activeSelf()) continue;
        w.Visit(go, glm::mat4(1.0f), PoseContext{});
    }
    auto transparent = [](const DrawItem& d) { return d.color.a < 0.999f; };
    auto mid = std::stable_partition(frame.items.begin(), frame.items.end(),
                                     [&](const DrawItem& d) { return !transparent(d); });
    frame.opaqueCount = size_t(mid - frame.items.begin());
    std::sort(frame.items.begin(), mid,
              [](const DrawItem& a, const DrawItem& b) { return a.material < b.material; });
    std::sort(mid, frame.items.end(), [&](const DrawItem& a, const DrawItem& b) {
        return glm::length(a.centre - view.eye) > glm::length(b.centre - view.eye);
    });
}

}  // namespace engine::gl
