/*
 * Turns a triangle soup into the bytes of one Detour tile, and computes the key such a bake is
 * stored under. BuildNavMeshData runs the Recast stages in a fixed order, each consuming the one
 * before: triangles to a voxel heightfield, filtered and compacted, eroded by the agent's radius,
 * cut into regions, traced as contours, and meshed with height detail. MakeConfig first converts
 * the settings from metres to the cell units Recast works in. A stage that fails sets `error` and
 * returns empty data.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// Recast objects must go back through their own free functions; with this deleter the early
// returns in the bake release them too.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// One walkable area and one flag: every polygon is plain ground that every agent may cross.
constexpr unsigned short kWalkFlag = 1;

rcConfig MakeConfig(const NavGeometry& g, const NavBuildSettings& s) {
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = int(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = int(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(g.verts.data(), int(g.verts.size() / 3), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

uint64_t NavGeometry::Hash(const NavBuildSettings& settings) const {
    // FNV-1a over the raw numbers: the same level geometry gives the same key.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    // Hashing the struct's raw bytes relies on it having no padding: twelve floats fill 48 bytes
    // and the int64_t follows directly. A member that left a gap would bring indeterminate bytes
    // into the key, and equal settings could then miss the cache.
    mix(&settings, sizeof(settings));
    mix(verts.data(), verts.size() * sizeof(float));
    mix(tris.data(), tris.size() * sizeof(int));
    return h;
}

std::vector<unsigned char> BuildNavMeshData(const NavGeometry& g, const NavBuildSettings& s,
                                            std::string& error) {
    int nverts = int(g.verts.size() / 3), ntris = int(g.tris.size() / 3);
    // Tested before MakeConfig, whose bounds calculation reads the first vertex.
    if (ntris == 0) {
        error = "no static geometry to walk on";
        return {};
    }
    rcContext ctx(false);
    rcConfig cfg = MakeConfig(g, s);
    // Computed apart from Recast, whose int sizes overflow long before memory runs out.
    const double cellsX = std::ceil((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs);
    const double cellsZ = std::ceil((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs);
    // The negated comparison also refuses a NaN count. At 0.3 m cells, 300 x 300 m is about
    // 1,000,000 cells and fits the default 1,048,576; 400 x 400 m is 1334 x 1334 = 1,779,556 and
    // does not.
    if (!(cellsX * cellsZ <= double(s.maxCells))) {
        error = fmt::format("the level is {:.0f} x {:.0f} m, {:.0f} cells to bake, at most {}",
                            cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2],
                            cellsX * cellsZ, s.maxCells);
        return {};
    }

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        error = "the level is too large for one heightfield";
        return {};
    }
    // Starts as unwalkable; marking changes only triangles within the slope limit. Steeper ones
    // are still rasterized, so they stand as obstacles.
    std::vector<unsigned char> areas(size_t(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nverts, g.tris.data(),
                            ntris, areas.data());
    rcRasterizeTriangles(&ctx, g.verts.data(), nverts, g.tris.data(), areas.data(), ntris, *solid,
                         cfg.walkableClimb);
    // This filter makes low obstacles such as kerbs walkable and the next two take walkability
    // away, so it runs first; run last, it could restore spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "building the compact heightfield failed";
        return {};
    }
    solid.reset();
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // Monotone regions: as fast as it gets on one large tile, where the layer partitioning
    // takes tens of seconds.
    if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building regions failed";
        return {};
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail)) {
        error = "building the polygon mesh failed";
        return {};
    }
    if (mesh->npolys == 0) {
        error = "nothing in the level is walkable";
        return {};
    }
    for (int i = 0; i < mesh->npolys; ++i) {
        // The flag is derived from the area, so it must be set before the area is overwritten with
        // 0. A polygon left with flag 0 passes no Detour query filter.
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        mesh->areas[i] = 0;
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these in metres, so they come from the settings and not from the cell counts in
    // `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the mesh has too many vertices or polygons for one tile";
        return {};
    }
    // Detour allocated the buffer, so it is copied into a vector the caller owns and released with
    // dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace engine
