#pragma once
// Bakes a navigation mesh from world-space triangles with Recast, as one tile: the walkable
// surface the agents can stand on, shrunk by their radius away from walls, with steps up to
// their climb and ceilings above their height.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest step an agent walks up (m)
    float agentSlope = 45.0f;  // steepest walkable slope (degrees)
    float cellSize = 0.3f;     // horizontal resolution (m)
    float cellHeight = 0.2f;   // vertical resolution (m)
    float regionMinSize = 8;   // cells: smaller islands are dropped
    float regionMergeSize = 20;
    float edgeMaxLength = 12;  // m
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6;  // cells
    float detailSampleMaxError = 1;  // cell heights
    // The bake's time and memory grow with the cells of its one heightfield; past this a level
    // is refused (about 300 m square at 0.3 m cells, some 2 s of baking).
    int64_t maxCells = int64_t(1) << 20;
};

struct NavGeometry {
    std::vector<float> verts;  // x, y, z triples
    std::vector<int> tris;     // index triples
    uint64_t Hash(const NavBuildSettings& settings) const;
};

// The Detour tile data of the baked mesh, or empty with `error` set when nothing walkable was
// found or Recast gave up.
std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry,
                                            const NavBuildSettings& settings, std::string& error);

}  // namespace engine
