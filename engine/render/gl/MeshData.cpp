/*
 * Generates the unit shapes from three building blocks: flat quads, profiles revolved around Y,
 * and discs. BuildMesh picks the resolution for the detail level, has the shape's builder append
 * vertices and indices, then measures the bounding radius from the result. Each block offsets its
 * indices by the vertices already present, so several can be combined in one mesh.
 */
#include "engine/render/gl/MeshData.h"

#include <cmath>

namespace engine::gl {

namespace {

// Around the Y axis, and per quarter circle of latitude.
struct Resolution {
    int segments, rings;
};
Resolution ResolutionOf(MeshDetail d) {
    switch (d) {
        case MeshDetail::High:
            return {16, 4};
        case MeshDetail::Low:
            return {12, 2};
        case MeshDetail::Least:
            break;
    }
    return {8, 1};
}

// One ring of a surface of revolution: its radius and height, and the normal's radial and
// vertical parts.
struct ProfilePoint {
    float r, y, nr, ny;
};

// u and v are the full edge vectors, so corners lie half of each from the centre. The normal is
// stored as given while the winding follows u x v, so the two have to agree.
void AddQuadFace(MeshData& m, Vector3 centre, Vector3 u, Vector3 v, Vector3 normal) {
    auto base = uint32_t(m.vertices.size());
    for (Vector2 k : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
        m.vertices.push_back({centre + (u * k.x + v * k.y) * 0.5f, normal});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Revolves the profile (bottom to top) around Y; consecutive rings are joined.
void AddLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    auto base = uint32_t(m.vertices.size());
    for (const ProfilePoint& p : profile) {
        // The first column is repeated at the full turn, so 16 segments take 17 vertices per ring
        // and the index arithmetic needs no wrap-around.
        for (int j = 0; j <= segments; ++j) {
            float a = 2.0f * Mathf::PI * float(j) / segments;
            float c = std::cos(a), s = std::sin(a);
            m.vertices.push_back({{p.r * c, p.y, p.r * s}, {p.nr * c, p.ny, p.nr * s}});
        }
    }
    const auto stride = uint32_t(segments + 1);
    // Adding to i rather than subtracting from the size keeps an empty profile from wrapping
    // around; fewer than two rings add no triangles.
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (uint32_t j = 0; j < uint32_t(segments); ++j) {
            // b is the next vertex around, c the one above a, d the one above b. At angle 0, c - a
            // points up and b - a towards +Z, and Y x Z is +X, outwards. A profile listed top to
            // bottom would turn the surface inside out.
            uint32_t a = base + i * stride + j, b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
}

// A flat disc at height y facing up or down.
void AddCap(MeshData& m, float y, float radius, bool up, int segments) {
    // The disc has its own rim vertices with a vertical normal; sharing the side's would smooth
    // the hard edge in the lighting.
    auto centre = uint32_t(m.vertices.size());
    Vector3 n(0, up ? 1.0f : -1.0f, 0);
    m.vertices.push_back({{0, y, 0}, n});
    for (int j = 0; j <= segments; ++j) {
        float a = 2.0f * Mathf::PI * float(j) / segments;
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n});
    }
    for (uint32_t j = 0; j < uint32_t(segments); ++j) {
        uint32_t p = centre + 1 + j, q = p + 1;
        // The angle runs from +X towards +Z, and Z x X is +Y, so the upward disc takes q before p
        // and the downward one the reverse.
        if (up)
            m.indices.insert(m.indices.end(), {centre, q, p});
        else
            m.indices.insert(m.indices.end(), {centre, p, q});
    }
}

// Latitudes from `from` to `to` radians of a sphere of radius 0.5 raised by `lift`.
void AddArc(std::vector<ProfilePoint>& profile, float from, float to, float lift, int rings) {
    for (int i = 0; i <= rings; ++i) {
        float phi = from + (to - from) * float(i) / rings;
        float c = std::cos(phi), s = std::sin(phi);
        // The lift moves the point but not the normal, which stays the unit direction from the
        // arc's own centre.
        profile.push_back({0.5f * c, 0.5f * s + lift, c, s});
    }
}

MeshData Box() {
    MeshData m;
    const Vector3 X = Vec3::right, Y = Vec3::up, Z = Vec3::forward;
    // Each face's (u, v) satisfies u x v = normal.
    AddQuadFace(m, X * 0.5f, Y, Z, X);
    AddQuadFace(m, -X * 0.5f, Z, Y, -X);
    AddQuadFace(m, Y * 0.5f, Z, X, Y);
    AddQuadFace(m, -Y * 0.5f, X, Z, -Y);
    AddQuadFace(m, Z * 0.5f, X, Y, Z);
    AddQuadFace(m, -Z * 0.5f, Y, X, -Z);
    return m;
}

MeshData Sphere(Resolution r) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    // Pole to pole is two quarter circles, hence twice the rings. High detail gives 8 bands of 16
    // segments, 256 triangles, of which those with an edge collapsed at a pole have practically no
    // area.
    AddArc(profile, -Mathf::PI / 2, Mathf::PI / 2, 0, 2 * r.rings);
    AddLathe(m, profile, r.segments);
    return m;
}

MeshData Capsule(Resolution r) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    // The lower half sphere ends at y = -0.5 and the upper one starts at 0.5, both with radius
    // 0.5. Revolving them as one profile joins those two rings into the straight side.
    AddArc(profile, -Mathf::PI / 2, 0, -0.5f, r.rings);
    AddArc(profile, 0, Mathf::PI / 2, 0.5f, r.rings);
    AddLathe(m, profile, r.segments);
    return m;
}

MeshData Cylinder(Resolution r) {
    MeshData m;
    // Two rings are enough for a straight side; both normals point straight out, without a
    // vertical part.
    AddLathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, r.segments);
    AddCap(m, -1, 0.5f, false, r.segments);
    AddCap(m, 1, 0.5f, true, r.segments);
    return m;
}

}  // namespace

MeshData BuildMesh(MeshShape shape, MeshDetail detail) {
    MeshData m;
    const Resolution r = ResolutionOf(detail);
    switch (shape) {
        case MeshShape::Box:
            m = Box();
            break;
        case MeshShape::Sphere:
            m = Sphere(r);
            break;
        case MeshShape::Capsule:
            m = Capsule(r);
            break;
        case MeshShape::Cylinder:
            m = Cylinder(r);
            break;
        case MeshShape::Plane:
            // Z x X is +Y, so the edges are given in this order to face up. Corners lie at 5 m
            // either way, which makes the radius about 7.07.
            AddQuadFace(m, Vec3::zero, Vec3::forward * 10.0f, Vec3::right * 10.0f, Vec3::up);
            break;
        case MeshShape::Quad:
            AddQuadFace(m, Vec3::zero, Vec3::up, Vec3::right, Vec3::back);
            break;
    }
    // Taken from the vertices, so it follows any change to a shape's size. The box gives about
    // 0.866, half its diagonal.
    for (const MeshVertex& v : m.vertices) m.radius = std::max(m.radius, glm::length(v.position));
    return m;
}

}  // namespace engine::gl
