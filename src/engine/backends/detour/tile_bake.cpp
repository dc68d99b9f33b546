/*
 * Works in two stages. PrepareBake checks the settings, turns them into cell counts and flattens
 * the input into sources with an area per triangle, and BakeTile then reads that grid and those
 * sources for one tile at a time. BakeTile changes neither and keeps nothing between calls, so
 * each tile depends only on its arguments. Both stages rely on the same border and tile size,
 * which is what makes neighbouring tiles line up.
 */
#include "engine/backends/detour/tile_bake.h"

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace engine::detour {
namespace {

constexpr float kHeightNudge = 1e-4f;

// Recast's objects must go back through its own free functions; the overloads let one deleter
// serve all three types.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Recast's area ids: 0 blocks, the engine's area a is a + 1.
unsigned char RecastArea(int area) {
  // The shift by one keeps the engine's area 0 apart from RC_NULL_AREA, which is 0. Unknown areas
  // block rather than fail.
  if (area < 0 || area >= kNavAreaCount || area == kNavNotWalkableArea) return RC_NULL_AREA;
  return static_cast<unsigned char>(area + 1);
}

// Height is left out because a tile spans the whole height of the grid. Touching edges count as
// overlap.
bool Overlaps(const BakeSource& s, const float* bmin, const float* bmax) {
  return s.bmin[0] <= bmax[0] && s.bmax[0] >= bmin[0] && s.bmin[2] <= bmax[2] &&
         s.bmax[2] >= bmin[2];
}

// Fills the inside of a closed convex source: in every column whose centre it covers, one
// blocking span from its bottom to its top. Its walkable top surface survives the merge.
void FillSolid(rcContext& ctx, rcHeightfield& hf, const BakeSource& s, int flagMergeThreshold) {
  const float cs = hf.cs, ch = hf.ch;
  // The column range is cut to the tile, as a source may reach past it. With cells of 0.5 and a
  // source from 1.2 to 2.1 past the tile's edge, columns 2 to 4 are visited.
  const int x0 = std::max(0, static_cast<int>(std::floor((s.bmin[0] - hf.bmin[0]) / cs)));
  const int x1 =
      std::min(hf.width - 1, static_cast<int>(std::floor((s.bmax[0] - hf.bmin[0]) / cs)));
  const int z0 = std::max(0, static_cast<int>(std::floor((s.bmin[2] - hf.bmin[2]) / cs)));
  const int z1 =
      std::min(hf.height - 1, static_cast<int>(std::floor((s.bmax[2] - hf.bmin[2]) / cs)));
  const float* v = s.vertices.data();
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const float px = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * cs;
      const float pz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * cs;
      float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
      for (std::size_t t = 0; t + 2 < s.triangles.size(); t += 3) {
        const float* a = v + s.triangles[t] * 3;
        const float* b = v + s.triangles[t + 1] * 3;
        const float* c = v + s.triangles[t + 2] * 3;
        // Twice the triangle's signed area seen from above. Its sign cancels in the divisions
        // below, so either winding works.
        const float d = (b[2] - c[2]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[2] - c[2]);
        if (std::fabs(d) < 1e-9f) continue;  // seen edge-on from above
        const float l1 = ((b[2] - c[2]) * (px - c[0]) + (c[0] - b[0]) * (pz - c[2])) / d;
        const float l2 = ((c[2] - a[2]) * (px - c[0]) + (a[0] - c[0]) * (pz - c[2])) / d;
        const float l3 = 1.0f - l1 - l2;
        // A centre on an edge shared by two triangles may count for both, but rounding must not
        // make it miss both and leave a hole.
        constexpr float kSlack = -1e-5f;
        if (l1 < kSlack || l2 < kSlack || l3 < kSlack) continue;
        const float y = l1 * a[1] + l2 * b[1] + l3 * c[1];
        // A vertical line meets a closed convex body where it enters and leaves, so the lowest and
        // highest hits bound the inside. A concave source would have its hollows filled as well.
        lo = std::min(lo, y);
        hi = std::max(hi, y);
      }
      // No triangle covers this centre, so both limits still hold their starting values.
      if (hi < lo) continue;
      // Bottom and top round outwards: with cells of 0.1, a body from 0.25 to 0.62 above the
      // grid's floor fills cells 2 to 7.
      const int smin =
          std::clamp(static_cast<int>(std::floor((lo - hf.bmin[1]) / ch)), 0, RC_SPAN_MAX_HEIGHT);
      const int smax = std::clamp(static_cast<int>(std::ceil((hi - hf.bmin[1]) / ch)), smin + 1,
                                  RC_SPAN_MAX_HEIGHT);
      if (smin >= smax) continue;
      // Where two merged spans end within the threshold of each other, Recast keeps the higher
      // area id. RC_NULL_AREA is the lowest, so the rasterised top keeps its area.
      rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                static_cast<unsigned short>(smax), RC_NULL_AREA, flagMergeThreshold);
    }
  }
}

}  // namespace

bool PrepareBake(const NavMeshBuildInput& input, BakeGrid& grid, std::vector<BakeSource>& sources) {
  const NavMeshBuildSettings& s = input.settings;
  // Written as negated comparisons so that NaN is refused too.
  if (!(s.agentRadius >= 0) || !(s.agentHeight > 0) || !(s.agentClimb >= 0)) return false;
  grid.cellSize = s.cellSize > 0 ? s.cellSize : std::max(s.agentRadius / 3.0f, 0.05f);
  grid.cellHeight = s.cellHeight > 0 ? s.cellHeight : grid.cellSize * 0.5f;
  // Height and radius round up and climb rounds down, so the agent is never taken for smaller or
  // more agile than it is. With cells 0.25 wide and 0.125 high, height 1.8 gives 15, climb 0.4
  // gives 3 and radius 0.6 gives 3.
  grid.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / grid.cellHeight));
  grid.walkableClimb = static_cast<int>(std::floor(s.agentClimb / grid.cellHeight));
  grid.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / grid.cellSize));
  // Erosion and the ledge filter look at neighbouring cells, so each tile is baked with a rim of
  // its neighbours' geometry; without it, false edges would appear along the seams.
  grid.borderSize = grid.walkableRadius + 3;
  // The upper limit is what a layer header can hold, since it stores width and height in single
  // bytes.
  grid.tileSize = std::clamp(s.tileSize, 16, 255);
  const float slopeCos = std::cos(std::clamp(s.agentSlope, 0.0f, 89.9f) * math::kDeg2Rad);

  sources.clear();
  float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
  float bmax[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                   std::numeric_limits<float>::lowest()};
  for (const NavMeshBuildSource& in : input.sources) {
    if (in.vertices.empty() || in.indices.size() < 3) continue;
    BakeSource out;
    out.solid = in.solid;
    out.vertices.reserve(in.vertices.size() * 3);
    // A hair lower, so that a surface lying on a cell boundary is not rounded up a whole cell.
    for (const Vector3& v : in.vertices)
      out.vertices.insert(out.vertices.end(), {v.x, v.y - kHeightNudge, v.z});
    for (int k = 0; k < 3; ++k) {
      out.bmin[k] = std::numeric_limits<float>::max();
      out.bmax[k] = std::numeric_limits<float>::lowest();
    }
    const unsigned char walkable = RecastArea(in.area);
    for (std::size_t i = 0; i + 2 < in.indices.size(); i += 3) {
      const std::uint32_t ia = in.indices[i], ib = in.indices[i + 1], ic = in.indices[i + 2];
      if (ia >= in.vertices.size() || ib >= in.vertices.size() || ic >= in.vertices.size())
        continue;
      const Vector3 &a = in.vertices[ia], &b = in.vertices[ib], &c = in.vertices[ic];
      // The winding decides the sign: a triangle facing down gets a negative n.y and so never
      // counts as walkable.
      const Vector3 n = glm::cross(b - a, c - a);
      const float length = glm::length(n);
      // Without an area there is no normal, and the division below needs a length.
      if (length < 1e-12f) continue;
      out.triangles.insert(out.triangles.end(),
                           {static_cast<int>(ia), static_cast<int>(ib), static_cast<int>(ic)});
      // For a slope limit of 45 degrees the bound is about 0.707: a 30 degree ramp (0.866) is
      // walkable, a 60 degree one (0.5) is not. Steep triangles stay in the list, as they still
      // block.
      out.areas.push_back(n.y / length >= slopeCos ? walkable : RC_NULL_AREA);
      for (const Vector3* p : {&a, &b, &c})
        for (int k = 0; k < 3; ++k) {
          // Measured over the kept triangles only, so stray vertices do not stretch the grid.
          out.bmin[k] = std::min(out.bmin[k], (*p)[k]);
          out.bmax[k] = std::max(out.bmax[k], (*p)[k]);
        }
    }
    if (out.triangles.empty()) continue;
    for (int k = 0; k < 3; ++k) {
      bmin[k] = std::min(bmin[k], out.bmin[k]);
      bmax[k] = std::max(bmax[k], out.bmax[k]);
    }
    sources.push_back(std::move(out));
  }
  if (sources.empty()) return false;
  for (int k = 0; k < 3; ++k) {
    grid.bmin[k] = bmin[k] - grid.cellSize;
    grid.bmax[k] = bmax[k] + grid.cellSize;
  }
  // Heights that are whole cells (the ground at 0 above all) fall exactly on cell boundaries.
  grid.bmin[1] = (std::floor(bmin[1] / grid.cellHeight) - 1.0f) * grid.cellHeight;
  grid.bmax[1] += s.agentHeight;  // room to stand on the highest surface
  const float tileWorld = static_cast<float>(grid.tileSize) * grid.cellSize;
  // Rounded up, so the last tile may reach past the bounds: a width of 100 with tiles of 12 takes
  // 9.
  grid.tilesX = std::max(1, static_cast<int>(std::ceil((grid.bmax[0] - grid.bmin[0]) / tileWorld)));
  grid.tilesZ = std::max(1, static_cast<int>(std::ceil((grid.bmax[2] - grid.bmin[2]) / tileWorld)));
  return true;
}

// An empty result can mean that no source reaches the tile, that a Recast step failed or that no
// layer came out.
std::vector<TileLayer> BakeTile(const BakeGrid& grid, const std::vector<BakeSource>& sources,
                                int tx, int tz, dtTileCacheCompressor& compressor) {
  std::vector<TileLayer> layers;
  rcContext ctx(false);
  const float cs = grid.cellSize;
  const float tileWorld = static_cast<float>(grid.tileSize) * cs;
  const float border = static_cast<float>(grid.borderSize) * cs;
  // With 48 cells of 0.25 and a border of 6, tile 1 runs from 10.5 to 25.5 past the grid's
  // minimum, which is the 60 cells of size.
  float bmin[3] = {grid.bmin[0] + static_cast<float>(tx) * tileWorld - border, grid.bmin[1],
                   grid.bmin[2] + static_cast<float>(tz) * tileWorld - border};
  float bmax[3] = {grid.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border, grid.bmax[1],
                   grid.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border};
  const int size = grid.tileSize + grid.borderSize * 2;

  std::unique_ptr<rcHeightfield, HeightfieldFree> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, size, size, bmin, bmax, cs, grid.cellHeight))
    return layers;
  bool any = false;
  for (const BakeSource& s : sources) {
    if (!Overlaps(s, bmin, bmax)) continue;
    any = true;
    rcRasterizeTriangles(&ctx, s.vertices.data(), static_cast<int>(s.vertices.size() / 3),
                         s.triangles.data(), s.areas.data(),
                         static_cast<int>(s.triangles.size() / 3), *hf, grid.walkableClimb);
    if (s.solid) FillSolid(ctx, *hf, s, grid.walkableClimb);
  }
  if (!any) return layers;
  // This filter makes low steps walkable again and would undo the ledge filter if it ran after it.
  rcFilterLowHangingWalkableObstacles(&ctx, grid.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, grid.walkableHeight, grid.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, grid.walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, HeightfieldFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, grid.walkableHeight, grid.walkableClimb, *hf, *chf))
    return layers;
  hf.reset();
  // Must come before the layers are built, because that step cuts the border off.
  if (!rcErodeWalkableArea(&ctx, grid.walkableRadius, *chf)) return layers;

  std::unique_ptr<rcHeightfieldLayerSet, HeightfieldFree> set(rcAllocHeightfieldLayerSet());
  if (!set || !rcBuildHeightfieldLayers(&ctx, *chf, grid.borderSize, grid.walkableHeight, *set))
    return layers;

  // Surfaces above one another, such as a bridge and the ground below, land in separate layers of
  // the same tile.
  for (int i = 0; i < set->nlayers; ++i) {
    const rcHeightfieldLayer& layer = set->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's second tile axis is the world's z; miny and maxy below are cells along z too.
    header.ty = tz;
    header.tlayer = i;
    std::copy(layer.bmin, layer.bmin + 3, header.bmin);
    std::copy(layer.bmax, layer.bmax + 3, header.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int dataSize = 0;
    // Packs header and arrays into a buffer of its own, so the layer set can be freed on return. A
    // layer that fails is skipped and the others are kept.
    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                             layer.cons, &data, &dataSize)))
      continue;
    layers.push_back({data, dataSize});
  }
  return layers;
}

}  // namespace engine::detour
