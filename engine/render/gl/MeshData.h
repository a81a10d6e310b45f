#pragma once
// The generated shapes a MeshRenderer names, as triangles on the CPU. Sizes follow what level
// designers expect from game-engine primitives: the cube is 1 m on a side, the sphere 1 m
// across, capsule and cylinder 2 m tall and 1 m across (along Y), the plane 10 m square facing
// +Y, the quad 1 m square facing -Z. All are centred on the origin; the transform scales them.
//
// Winding: for every triangle (b - a) x (c - a) points out of the surface. Round shapes come in
// three levels of detail; the lower ones serve distant objects and the least the shadow pass,
// where a software rasterizer would otherwise spend most of a frame on soldiers' triangles.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine::gl {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    float radius = 0;  // of the bounding sphere around the origin, for culling
};

enum class MeshDetail { High, Low, Least };
constexpr int kMeshDetails = 3;

MeshData BuildMesh(MeshShape shape, MeshDetail detail = MeshDetail::High);

}  // namespace engine::gl
