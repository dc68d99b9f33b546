/*
 * Turns level geometry into a tiled Detour mesh, answers position and path queries on it, cuts
 * obstacles out of it and walks a crowd of agents over it. Build runs once per level: baked tile
 * layers go into the tile cache, the cache makes the mesh tiles, and the query, crowd and path
 * planner are then set up on that mesh. Obstacle calls only queue work, which Update hands to the
 * cache in batches before it steps the crowd. An agent's id is its index in the crowd, and the
 * same index finds its record and its planner slot. Until a build has succeeded, queries and agent
 * calls do nothing and answer with empty or failure values.
 */
#include "engine/backends/detour/detour_navigation_backend.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

#include "engine/backends/detour/crowd_detail.h"
#include "engine/backends/detour/path_planner.h"
#include "engine/backends/detour/tile_bake.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kLayersPerTile = 4;  // room kept in the cache for stacked walkable layers
// Size of the node pool, for the query and the planner alike. A search that runs out of nodes ends
// with the best path found so far.
constexpr int kMaxSearchNodes = 4096;
// Longer paths are cut off here, and CalculatePath then reports them as partial.
constexpr int kMaxPathPolygons = 512;
constexpr int kObstacleBatch = 8;  // 8 obstacles x 8 tiles each fill the cache's update list
// Tiles rebuilt in one Update that does not settle, so that a large cut is spread over several
// frames.
constexpr int kTileBuildsPerUpdate = 16;
constexpr float kEndSearch[3] = {2.0f, 2.0f, 2.0f};     // how far path ends are looked for
constexpr float kTargetSearch[3] = {4.0f, 4.0f, 4.0f};  // how far agent targets are looked for
constexpr float kPlacementSearch[3] = {2.0f, 4.0f, 2.0f};
// Longer times are split: 0.5 s is taken as steps of 0.2, 0.2 and 0.1.
constexpr float kMaxCrowdStep = 0.2f;     // seconds
constexpr float kTargetSlide = 1.0f;      // nearer target moves slide the path's end along
constexpr float kSlideTolerance = 0.05f;  // ... if the surface leads that close to them
constexpr float kCreepStep = 0.25f;       // a creeping target is followed in steps this long
// ... counts as standing still and is taken exactly.
constexpr float kTargetAtRest = 0.001f;   // a target that moved less since it was last asked

// Detour's objects come from its own allocator and must go back through the matching dtFree
// function, not delete. With the function as a template argument the handle needs no stored
// deleter.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using NavMeshHandle = std::unique_ptr<dtNavMesh, Freer<dtNavMesh, dtFreeNavMesh>>;
using TileCacheHandle = std::unique_ptr<dtTileCache, Freer<dtTileCache, dtFreeTileCache>>;
using QueryHandle = std::unique_ptr<dtNavMeshQuery, Freer<dtNavMeshQuery, dtFreeNavMeshQuery>>;
using CrowdHandle = std::unique_ptr<dtCrowd, Freer<dtCrowd, dtFreeCrowd>>;

// Relies on Vector3 holding x, y and z as three floats in a row. The pointer lasts only as long as
// the vector.
const float* Ptr(const Vector3& v) { return &v.x; }
Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// The layers are small; they are kept as they are.
class StoredLayers final : public dtTileCacheCompressor {
 public:
  // Nothing is packed, so the worst case is the input size itself.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  // The mirror of compress: the stored size is the full size, so it has to fit the caller's buffer
  // as it stands.
  dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                      unsigned char* buffer, const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Recast area a + 1 becomes the engine's area a, with flag bit a so that area masks filter it.
class AreaFlags final : public dtTileCacheMeshProcess {
 public:
  // The cache calls this for each mesh tile it makes, also when an obstacle causes a rebuild, so
  // the mapping holds after every cut.
  void process(dtNavMeshCreateParams* params, unsigned char* areas,
               unsigned short* flags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      // Recast's area 0 means not walkable and gives -1 here. Area 3 becomes engine area 2 with
      // flag 1 << 2 = 4.
      const int area = static_cast<int>(areas[i]) - 1;
      if (area < 0 || area >= kNavAreaCount) {
        areas[i] = 0;
        // No include mask matches a polygon without flags, so queries pass it by.
        flags[i] = 0;
      } else {
        areas[i] = static_cast<unsigned char>(area);
        flags[i] = static_cast<unsigned short>(1u << area);
      }
    }
  }
};

// The polygon with the point truly nearest (in 3D) to a position.
class NearestPolygon final : public dtPolyQuery {
 public:
  // Keeps a reference to the query, which must outlive this object. The slack is how far the
  // detail surface may lie above or below the polygon's corners.
  NearestPolygon(const dtNavMeshQuery& query, const float* position, float slack)
      : query_(query), slack_(slack) {
    dtVcopy(position_, position);
  }

  // The query hands over its polygons in batches, so the best one so far is kept in the members
  // from one call to the next.
  void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      const dtPoly* poly = polys[i];
      // Off-mesh connections are links between two points and have no surface to stand on.
      if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      // The polygon's box (the detail surface may stray a little in height) rules most out.
      float lo[3], hi[3];
      dtVcopy(lo, &tile->verts[poly->verts[0] * 3]);
      dtVcopy(hi, lo);
      for (int j = 1; j < poly->vertCount; ++j) {
        dtVmin(lo, &tile->verts[poly->verts[j] * 3]);
        dtVmax(hi, &tile->verts[poly->verts[j] * 3]);
      }
      float boxDistance = 0;
      for (int k = 0; k < 3; ++k) {
        const float pad = k == 1 ? slack_ : 0.0f;
        // The gap between position and box along this axis, 0 when inside. With lo 2 and hi 5, a
        // position of 1 gives max(-1 + 2, 0, -4) = 1, and 3 gives 0. Only height (k == 1) is
        // padded.
        const float d = std::max({lo[k] - pad - position_[k], 0.0f, position_[k] - hi[k] - pad});
        boxDistance += d * d;
      }
      // The box is no farther away than the surface in it, so a box that cannot beat the best
      // spares the costlier exact test. The first polygon passes, as best_ starts at the largest
      // float.
      if (boxDistance >= best_) continue;
      float closest[3];
      bool over = false;
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], position_, closest, &over))) continue;
      const float d = dtVdistSqr(position_, closest);
      if (d < best_) {
        best_ = d;
        ref_ = refs[i];
        area_ = poly->getArea();
        dtVcopy(point_, closest);
      }
    }
  }

  dtPolyRef Ref() const { return ref_; }
  float DistanceSquared() const { return best_; }
  const float* Point() const { return point_; }
  int Area() const { return area_; }

 private:
  const dtNavMeshQuery& query_;
  float position_[3];
  float slack_;
  float best_ = std::numeric_limits<float>::max();
  dtPolyRef ref_ = 0;
  float point_[3] = {0, 0, 0};
  int area_ = 0;
};

// The per-agent data (agents_, the planner's slots, the crowd itself) share one index and must be
// sized together, as Build and SetAgentCapacity do.
class DetourNavigationBackend final : public NavigationBackend {
 public:
  // Clear leaves the area costs alone, so costs set before a build or between two builds still
  // apply.
  DetourNavigationBackend() { std::fill(std::begin(areaCosts_), std::end(areaCosts_), 1.0f); }
  ~DetourNavigationBackend() override { Clear(); }

  // The former mesh goes first, along with its obstacles and agents, so a build that fails leaves
  // no mesh at all rather than the old one.
  bool Build(const NavMeshBuildInput& input) override {
    Clear();
    std::vector<detour::BakeSource> sources;
    if (!detour::PrepareBake(input, grid_, sources)) {
      Log::Error("Navigation bake: no usable geometry or settings");
      return false;
    }
    settings_ = input.settings;
    const int tileCount = grid_.tilesX * grid_.tilesZ;
    // Tile slots come in powers of two: 100 tiles with 4 layers need 400, which gives 512 slots
    // and 9 bits. The cap of 14 bits is 16384 slots, enough for 4096 tiles.
    const int tileBits = std::min(Log2(NextPowerOfTwo(tileCount * kLayersPerTile)), 14);
    if ((1 << tileBits) < tileCount * kLayersPerTile) {
      Log::Error(Log::Cat("Navigation bake: ", tileCount, " tiles are too many; use larger tiles"));
      return false;
    }

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, grid_.bmin);
    cacheParams.cs = grid_.cellSize;
    cacheParams.ch = grid_.cellHeight;
    // Counted in cells, while the mesh parameters below want the tile's size in world units.
    cacheParams.width = grid_.tileSize;
    cacheParams.height = grid_.tileSize;
    cacheParams.walkableHeight = settings_.agentHeight;
    cacheParams.walkableRadius = settings_.agentRadius;
    cacheParams.walkableClimb = settings_.agentClimb;
    cacheParams.maxSimplificationError = 1.3f;
    cacheParams.maxTiles = tileCount * kLayersPerTile;
    cacheParams.maxObstacles = std::max(settings_.maxObstacles, 1);
    cache_.reset(dtAllocTileCache());
    // The cache keeps pointers to these three helpers, so they are members declared before it and
    // outlive it.
    if (!cache_ || dtStatusFailed(cache_->init(&cacheParams, &alloc_, &layers_, &areaFlags_)))
      return Fail("the obstacle cache could not start");

    dtNavMeshParams meshParams{};
    // Origin and tile size must match the cache's, or the tiles it builds would land in the wrong
    // place.
    dtVcopy(meshParams.orig, grid_.bmin);
    meshParams.tileWidth = static_cast<float>(grid_.tileSize) * grid_.cellSize;
    meshParams.tileHeight = meshParams.tileWidth;
    meshParams.maxTiles = 1 << tileBits;
    // Tile and polygon numbers share 22 bits of a 32-bit reference, and the rest tells reused
    // tiles apart. With 9 tile bits, 13 are left: 8192 polygons per tile.
    meshParams.maxPolys = 1 << (22 - tileBits);
    mesh_.reset(dtAllocNavMesh());
    if (!mesh_ || dtStatusFailed(mesh_->init(&meshParams))) return Fail("the mesh could not start");

    for (int tz = 0; tz < grid_.tilesZ; ++tz)
      for (int tx = 0; tx < grid_.tilesX; ++tx)
        for (const detour::TileLayer& layer : detour::BakeTile(grid_, sources, tx, tz, layers_))
          if (dtStatusFailed(
                  cache_->addTile(layer.data, layer.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // The cache owns the data only once it has accepted the layer. After a refusal it is
            // still ours to free.
            dtFree(layer.data);
            Log::Error("Navigation bake: a tile layer did not fit the cache");
          }
    // Needs the layers stored above: the mesh is built from the cache, not straight from the
    // geometry, so that a tile can be built again later with obstacles cut out.
    for (int tz = 0; tz < grid_.tilesZ; ++tz)
      for (int tx = 0; tx < grid_.tilesX; ++tx) cache_->buildNavMeshTilesAt(tx, tz, mesh_.get());

    const int polygons = PolygonCount();
    if (polygons == 0) return Fail("nothing walkable");

    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxSearchNodes)))
      return Fail("the path search could not start");
    // Must be set before MakeCrowd, which sizes the crowd for this radius.
    maxAgentRadius_ = std::max(settings_.maxAgentRadius, settings_.agentRadius);
    crowd_ = MakeCrowd(std::max(settings_.maxAgents, 1));
    if (!crowd_) return Fail("the crowd could not start");
    // One record per crowd slot, used or not, so that an agent index is always a valid index here.
    agents_.assign(static_cast<std::size_t>(crowd_->getAgentCount()), {});
    live_.clear();
    live_.reserve(agents_.size());
    if (!planner_.Init(*mesh_, kMaxSearchNodes, crowd_->getAgentCount()))
      return Fail("the path planner could not start");
    filterMasks_.clear();
    // Takes filter slot 0 for all areas, the slot FilterIndex falls back on when the others are
    // used up. It writes into the crowd's filter, so the crowd must exist by now.
    FilterIndex(0xFFFFFFFFu);
    Log::Info(Log::Cat("Navigation mesh baked: ", polygons, " polygons in ",
                       grid_.tilesX * grid_.tilesZ, " tiles"));
    return true;
  }

  // The crowd and the query point into the mesh and go before it. nextObstacle_ runs on, so an
  // obstacle id from an earlier mesh never matches a new obstacle.
  void Clear() override {
    crowd_.reset();
    query_.reset();
    cache_.reset();
    mesh_.reset();
    obstacles_.clear();
    pending_.clear();
    agents_.clear();
    live_.clear();
    planner_.Clear();
    filterMasks_.clear();
    cacheIdle_ = true;
  }

  // The crowd stands for the whole build: it is made after mesh, cache and query, and a later
  // failure clears it again.
  bool HasMesh() const override { return static_cast<bool>(crowd_); }

  int PolygonCount() const override {
    if (!mesh_) return 0;
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    // The mesh has a fixed array of tile slots, and those without a header are empty.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
      if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header)
        count += tile->header->polyCount;
    return count;
  }

  // Negative costs count as 0. The crowd's filters hold their own copies of the costs, so each one
  // in use is written again; one-off queries read areaCosts_ when they build their filter.
  void SetAreaCost(int area, float cost) override {
    if (area < 0 || area >= kNavAreaCount) return;
    areaCosts_[area] = std::max(cost, 0.0f);
    if (crowd_)
      for (std::size_t i = 0; i < filterMasks_.size(); ++i)
        Configure(*crowd_->getEditableFilter(static_cast<int>(i)), filterMasks_[i]);
  }

  // Leaves point and area untouched when it returns false.
  bool SamplePosition(const Vector3& position, float maxDistance, std::uint32_t areaMask,
                      Vector3& point, int& area) const override {
    if (!query_) return false;
    const dtQueryFilter filter = Filter(areaMask);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestPolygon nearest(*query_, Ptr(position), settings_.agentClimb + grid_.cellHeight * 2);
    query_->queryPolygons(Ptr(position), extents, &filter, &nearest);
    // The search covers a box, whose corners lie farther out than maxDistance. With a limit of 1,
    // a point at (0.9, 0, 0.9) is in the box but 1.27 away, and is refused here.
    if (!nearest.Ref() || nearest.DistanceSquared() > maxDistance * maxDistance) return false;
    point = ToVector(nearest.Point());
    area = nearest.Area();
    return true;
  }

  // The corners are cleared first, so they are empty whenever the result is None. That is the
  // answer when either end has no polygon of the mask's areas in the search box around it.
  NavPathState CalculatePath(const Vector3& from, const Vector3& to, std::uint32_t areaMask,
                             std::vector<Vector3>& corners) const override {
    corners.clear();
    if (!query_) return NavPathState::None;
    const dtQueryFilter filter = Filter(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query_->findNearestPoly(Ptr(from), kEndSearch, &filter, &startRef, start);
    query_->findNearestPoly(Ptr(to), kEndSearch, &filter, &endRef, end);
    if (!startRef || !endRef) return NavPathState::None;
    dtPolyRef polys[kMaxPathPolygons];
    int count = 0;
    query_->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPathPolygons);
    if (count == 0) return NavPathState::None;
    // When the goal cannot be reached, the search gives the path to the polygon it found closest
    // to it. Such a path, like one cut off at the limit, does not end in the goal's polygon.
    const bool partial = polys[count - 1] != endRef;
    // The path has to end on its own last polygon, so the end is pulled back to the nearest point
    // there.
    if (partial) query_->closestPointOnPoly(polys[count - 1], end, end, nullptr);
    AppendStraightPath(start, end, polys, count, corners);
    return partial ? NavPathState::Partial : NavPathState::Valid;
  }

  // ---- obstacles ----

  NavObstacleId AddBoxObstacle(const Vector3& center, const Vector3& halfExtents,
                               float yawDegrees) override {
    if (!cache_) return -1;
    Obstacle obstacle;
    // The mesh shows where agent centres may go, so the box grows by the agent's radius: a half
    // width of 1 and a radius of 0.5 keep centres 1.5 from the middle. The climb is added above
    // and below, to cut ground slightly off the box's height too.
    const Vector3 widened =
        halfExtents + Vector3(settings_.agentRadius, settings_.agentClimb, settings_.agentRadius);
    SplitBox(center, widened, yawDegrees * math::kDeg2Rad, obstacle.pieces);
    return Queue(std::move(obstacle));
  }

  NavObstacleId AddCylinderObstacle(const Vector3& bottomCenter, float radius,
                                    float height) override {
    if (!cache_) return -1;
    Obstacle obstacle;
    Piece piece;
    piece.box = false;
    // Widened like a box. A base at 0, a height of 2 and a climb of 0.4 give a cylinder from -0.4
    // to 2.4, hence twice the climb in the height.
    piece.center = bottomCenter - Vector3(0, settings_.agentClimb, 0);
    piece.radius = radius + settings_.agentRadius;
    piece.height = height + 2 * settings_.agentClimb;
    obstacle.pieces.push_back(piece);
    return Queue(std::move(obstacle));
  }

  // Only marks the obstacle and queues its id again; SubmitObstacles drops the entry. If it was
  // still waiting to be added, its id is queued twice: the first turn erases it and the second
  // finds nothing.
  void RemoveObstacle(NavObstacleId id) override {
    auto it = std::find_if(obstacles_.begin(), obstacles_.end(),
                           [&](const Obstacle& o) { return o.id == id; });
    if (it == obstacles_.end() || it->removing) return;
    it->removing = true;
    pending_.push_back(id);
  }

  // ---- agents ----

  int AgentCapacity() const override { return crowd_ ? crowd_->getAgentCount() : 0; }

  // The capacity can only grow. The new crowd is filled beside the old one, which stays in use if
  // anything fails before the swap.
  bool SetAgentCapacity(int capacity) override {
    if (!crowd_ || capacity <= crowd_->getAgentCount()) return false;
    CrowdHandle larger = MakeCrowd(capacity);
    if (!larger) return false;
    // Agents name their filter by slot number, so the new crowd needs the same masks in the same
    // slots.
    for (std::size_t i = 0; i < filterMasks_.size(); ++i)
      Configure(*larger->getEditableFilter(static_cast<int>(i)), filterMasks_[i]);
    // Every agent keeps its place: the new crowd's places are taken in order, the free ones by
    // stand-ins that leave again at once.
    const dtCrowdAgentParams standIn = ParamsOf(AgentRecord{});
    const int count = crowd_->getAgentCount();
    for (int i = 0; i < count; ++i) {
      const dtCrowdAgent& from = *crowd_->getAgent(i);
      // The crowd gives out its first free slot. Any index but i would break the ids that callers
      // hold, so the attempt is given up.
      if (larger->addAgent(from.npos, from.active ? &from.params : &standIn) != i) return false;
      if (from.active) CopyAgent(from, *larger->getEditableAgent(i));
    }
    for (int i = 0; i < count; ++i)
      if (!crowd_->getAgent(i)->active) larger->removeAgent(i);
    crowd_ = std::move(larger);
    agents_.resize(static_cast<std::size_t>(capacity));
    planner_.Resize(capacity);
    return true;
  }

  // Returns -1 without a mesh, without walkable ground near the position or when the crowd is
  // full.
  NavAgentId AddAgent(const Vector3& position, const NavAgentParams& params) override {
    if (!crowd_) return -1;
    AgentRecord fresh;
    fresh.params = params;
    fresh.filter = FilterIndex(params.areaMask);
    dtPolyRef ref = 0;
    float nearest[3];
    // Searched with the agent's own filter, so that it does not start on an area it may not walk
    // on.
    query_->findNearestPoly(Ptr(position), kPlacementSearch, crowd_->getFilter(fresh.filter), &ref,
                            nearest);
    if (!ref) return -1;
    float rank;
    // Judged as an agent without the full treatment yet. The limit on how many get it is applied
    // in the next StepCrowd.
    fresh.full = detail_.InReach(nearest, false, rank);
    const dtCrowdAgentParams p = ParamsOf(fresh);
    const int index = crowd_->addAgent(nearest, &p);
    if (index < 0) return -1;
    fresh.liveAt = live_.size();
    live_.push_back(index);
    // Replaces the whole record, so no stop or destination of a former agent in this slot is left.
    agents_[static_cast<std::size_t>(index)] = fresh;
    planner_.Cancel(index);  // whatever a former agent of the slot waited for
    return index;
  }

  void RemoveAgent(NavAgentId id) override {
    if (!Active(id)) return;
    crowd_->removeAgent(id);
    planner_.Cancel(id);
    const std::size_t at = agents_[static_cast<std::size_t>(id)].liveAt;
    // The last entry fills the gap, so removal takes the same time for any crowd: with {4, 7, 9},
    // removing 4 leaves {9, 7}. The moved agent's liveAt must follow. The order of live_ is not
    // kept.
    live_[at] = live_.back();
    agents_[static_cast<std::size_t>(live_[at])].liveAt = at;
    live_.pop_back();
  }

  // The record comes first, as ParamsOf reads the filter slot and treatment from it. The agent
  // keeps its treatment and its current path.
  void SetAgentParams(NavAgentId id, const NavAgentParams& params) override {
    if (!Active(id)) return;
    AgentRecord& record = agents_[static_cast<std::size_t>(id)];
    record.params = params;
    record.filter = FilterIndex(params.areaMask);
    const dtCrowdAgentParams p = ParamsOf(record);
    crowd_->updateAgentParameters(id, &p);
  }

  bool SetAgentDestination(NavAgentId id, const Vector3& target) override {
    if (!Active(id)) return false;
    const dtCrowdAgent& agent = *crowd_->getAgent(id);
    AgentRecord& record = agents_[static_cast<std::size_t>(id)];
    // Taking a new target (sliding the path's end, or finding the mesh under a target off it)
    // costs more than the crowd's whole step for the agent, and a crowd keeping its places around
    // a moving anchor asks every frame for a point a few centimetres on: such a target is taken in
    // steps of kCreepStep, and exactly as soon as it comes to rest, so that the agent still ends
    // where it was sent.
    const bool resting = dtVdist2DSqr(Ptr(target), record.asked) < kTargetAtRest * kTargetAtRest;
    // Overwritten only after the resting test above, which needs the previous call's target.
    dtVcopy(record.asked, Ptr(target));
    // A skip is right only while the agent really has somewhere to go. After ResetAgentPath
    // neither holds, so the same target is taken afresh.
    const bool headingThere = agent.targetState == DT_CROWDAGENT_TARGET_VALID || Searching(agent);
    // Say the last one taken was at 0 and the target moves 0.1 a call: 0.1 and 0.2 are skipped,
    // 0.3 is taken, 0.4 is skipped, and a second call with 0.4 finds it resting and takes it. A
    // stopped agent never skips, since a new destination sets it walking.
    if (record.hasTaken && headingThere && !record.halt.stopped && !resting &&
        dtVdist2DSqr(Ptr(target), record.taken) < kCreepStep * kCreepStep)
      return true;
    record.hasTaken = TakeDestination(id, target);
    dtVcopy(record.taken, Ptr(target));
    return record.hasTaken;
  }

  void StopAgent(NavAgentId id) override {
    if (!Active(id)) return;
    Halt& halt = agents_[static_cast<std::size_t>(id)].halt;
    if (halt.stopped) return;
    const dtCrowdAgent* agent = crowd_->getAgent(id);
    halt.stopped = true;
    // A long search under way starts again on resuming.
    halt.state = planner_.Planning(id) ? static_cast<unsigned char>(DT_CROWDAGENT_TARGET_REQUESTING)
                                       : agent->targetState;
    // Saved before the velocity request below, which overwrites the agent's target. The agent's
    // corridor stays, so ResumeAgent can often walk on without a search.
    halt.ref = agent->targetRef;
    dtVcopy(halt.target, agent->targetPos);
    planner_.Cancel(id);
    const float zero[3] = {0, 0, 0};
    // A wanted velocity of zero keeps the agent in the crowd, so that others still avoid it while
    // it brakes.
    crowd_->requestMoveVelocity(id, zero);
  }

  void ResumeAgent(NavAgentId id) override {
    if (!Active(id)) return;
    Halt& halt = agents_[static_cast<std::size_t>(id)].halt;
    if (!halt.stopped) return;
    halt.stopped = false;
    // It was stopped without a destination, so there is nowhere to walk on to.
    if (!halt.ref) return;
    dtCrowdAgent* agent = crowd_->getEditableAgent(id);
    // The old path still ends in the target's polygon, so the target is put back as it was.
    // Otherwise, also when the search was unfinished, the path is asked for again.
    if (halt.state == DT_CROWDAGENT_TARGET_VALID && agent->corridor.getLastPoly() == halt.ref) {
      agent->targetState = DT_CROWDAGENT_TARGET_VALID;
      agent->targetRef = halt.ref;
      dtVcopy(agent->targetPos, halt.target);
    } else {
      crowd_->requestMoveTarget(id, halt.ref, halt.target);
    }
  }

  // Forgets the destination and any stop, unlike StopAgent, which remembers where to go on.
  void ResetAgentPath(NavAgentId id) override {
    if (!Active(id)) return;
    agents_[static_cast<std::size_t>(id)].halt = {};
    planner_.Cancel(id);
    crowd_->resetMoveTarget(id);
  }

  NavAgentState AgentState(NavAgentId id) const override {
    NavAgentState state;
    if (!Active(id)) return state;
    // Detour's getter is not const, though nothing is changed through it here.
    const dtCrowdAgent* agent = const_cast<dtCrowd&>(*crowd_).getAgent(id);
    state.position = ToVector(agent->npos);
    state.velocity = ToVector(agent->vel);
    state.pathEnd = ToVector(agent->corridor.getTarget());
    state.path = PathOf(id, *agent);
    return state;
  }

  // Measured along the path. It is 0 without a path and infinite while one is being searched, so a
  // waiting agent does not look as if it had arrived.
  float AgentRemainingDistance(NavAgentId id) const override {
    if (!Active(id)) return 0;
    const dtCrowdAgent& agent = *const_cast<dtCrowd&>(*crowd_).getAgent(id);
    switch (PathOf(id, agent)) {
      case NavPathState::None:
        return 0;
      case NavPathState::Pending:
        return kInfinity;
      default:
        break;
    }
    const float* target = agent.corridor.getTarget();
    // The crowd has not worked out any corners, so the straight line to the path's end has to do.
    if (agent.ncorners == 0) return dtVdist(agent.npos, target);
    float distance = 0;
    const float* from = agent.npos;
    for (int i = 0; i < agent.ncorners; ++i) {
      distance += dtVdist(from, &agent.cornerVerts[i * 3]);
      from = &agent.cornerVerts[i * 3];
    }
    // The crowd keeps just the next few corners. Only if the last of them is the path's end does
    // their sum cover the whole way.
    if (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) return distance;
    // The path bends more often than the crowd looks ahead: walk it all.
    std::vector<Vector3> corners;
    AppendStraightPath(agent.npos, target, agent.corridor.getPath(), agent.corridor.getPathCount(),
                       corners);
    // Starts over, since the corners just added up are part of the full path too.
    distance = 0;
    Vector3 last = ToVector(agent.npos);
    for (const Vector3& c : corners) {
      distance += math::Distance(last, c);
      last = c;
    }
    return distance;
  }

  void SetCrowdDetail(const NavCrowdDetail& detail) override { detail_.Set(detail); }

  // Returns true when the cache has caught up with its obstacles in this call, not for each tile
  // built. A cut of 40 tiles without settle takes calls of 16, 16 and 8 tiles, and only the third
  // returns true.
  bool Update(float seconds, bool settle, std::vector<NavAgentMove>& moved) override {
    moved.clear();
    if (!cache_) return false;
    bool changed = false;
    // Settling repeats until queue and cache are both empty; otherwise there is one round with at
    // most one batch.
    do {
      // A new batch waits until the cache is done with the last one, as its lists for requests and
      // tiles are of fixed size.
      if (cacheIdle_ && !pending_.empty()) SubmitObstacles();
      for (int i = 0; !cacheIdle_ && (settle || i < kTileBuildsPerUpdate); ++i) {
        bool upToDate = false;
        // Each call rebuilds at most one tile and reports whether anything is left.
        cache_->update(0, mesh_.get(), &upToDate);
        cacheIdle_ = upToDate;
        changed = changed || upToDate;
      }
    } while (settle && (!cacheIdle_ || !pending_.empty()));
    // After the tiles, so that agents already walk on the changed mesh in this frame.
    if (seconds > 0 && crowd_) StepCrowd(seconds, moved);
    return changed;
  }

 private:
  // A box uses half and yaw around its centre; a cylinder uses radius and height, with center at
  // its bottom.
  struct Piece {
    bool box = true;
    Vector3 center{0};
    Vector3 half{0};
    float yaw = 0;  // radians
    float radius = 0, height = 0;
  };
  // One obstacle of the caller may be several in the cache: refs holds those the cache accepted,
  // and all of them go together.
  struct Obstacle {
    NavObstacleId id = -1;
    std::vector<Piece> pieces;
    std::vector<dtObstacleRef> refs;
    bool submitted = false;
    bool removing = false;
  };
  // Where a stopped agent was going, to walk on there.
  struct Halt {
    bool stopped = false;
    unsigned char state = DT_CROWDAGENT_TARGET_NONE;
    dtPolyRef ref = 0;
    float target[3] = {0, 0, 0};
  };
  // The values index passCounts_, which has one entry for each.
  enum class Pass : unsigned char { None, EveryFrame, Far };
  struct AgentRecord {
    Halt halt;
    NavAgentParams params;
    int filter = 0;
    bool full = true;  // gets the full treatment (see NavCrowdDetail)
    Pass pass = Pass::None;
    std::size_t liveAt = 0;  // place in live_
    // The target last asked for, and the one last taken (if it could be).
    float asked[3] = {0, 0, 0};
    float taken[3] = {0, 0, 0};
    // While false, taken means nothing and the next destination is not skipped.
    bool hasTaken = false;
  };

  // 400 gives 512, an exact power stays as it is, and 1 or less gives 1.
  static int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
  }
  // Rounds up: the fewest bits whose power of two is at least v, so 512 gives 9.
  static int Log2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
  }

  // A crowd with room for `capacity` agents and the avoidance settings the game uses.
  CrowdHandle MakeCrowd(int capacity) const {
    CrowdHandle crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, maxAgentRadius_, mesh_.get())) return nullptr;
    // Starts from the crowd's own values and changes a few. Slot 0 is the one ParamsOf gives every
    // agent.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    return crowd;
  }

  // Everything an agent is doing, into its place in a new crowd. A path the old crowd was
  // searching is asked for again.
  static void CopyAgent(const dtCrowdAgent& from, dtCrowdAgent& to) {
    // Sets the position, which setCorridor does not touch. The path is copied, so nothing points
    // into the old crowd once it is gone.
    to.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
    to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(),
                            from.corridor.getPathCount());
    to.state = from.state;
    to.partial = from.partial;
    to.topologyOptTime = from.topologyOptTime;
    to.desiredSpeed = from.desiredSpeed;
    dtVcopy(to.npos, from.npos);
    dtVcopy(to.disp, from.disp);
    dtVcopy(to.dvel, from.dvel);
    dtVcopy(to.nvel, from.nvel);
    dtVcopy(to.vel, from.vel);
    to.ncorners = from.ncorners;
    std::copy(std::begin(from.cornerVerts), std::end(from.cornerVerts), std::begin(to.cornerVerts));
    std::copy(std::begin(from.cornerFlags), std::end(from.cornerFlags), std::begin(to.cornerFlags));
    std::copy(std::begin(from.cornerPolys), std::end(from.cornerPolys), std::begin(to.cornerPolys));
    // The number of a queued search means nothing in the new crowd's queue, so the agent goes back
    // one step and queues again.
    to.targetState = from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH
                         ? static_cast<unsigned char>(DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE)
                         : from.targetState;
    to.targetRef = from.targetRef;
    dtVcopy(to.targetPos, from.targetPos);
    to.targetPathqRef = DT_PATHQ_INVALID;
    to.targetReplan = from.targetReplan;
    to.targetReplanTime = from.targetReplanTime;
  }

  // Always returns false, so Build can report, clean up and leave in one statement.
  bool Fail(const char* why) {
    Log::Error(Log::Cat("Navigation bake: ", why));
    Clear();
    return false;
  }

  // Points the agent at a new target.
  bool TakeDestination(NavAgentId id, const Vector3& target) {
    dtCrowdAgent* agent = crowd_->getEditableAgent(id);
    agents_[static_cast<std::size_t>(id)].halt.stopped = false;
    // Destinations that creep along (a crowd following its leader, every frame) must not restart
    // the search each time, or long paths are never found: a path that reaches its target slides
    // its end over the surface; a search under way, or the crowd's step-by-step planning of a
    // long path, simply heads for the new point from now on.
    const bool creeping = dtVdist2DSqr(Ptr(target), agent->targetPos) < kTargetSlide * kTargetSlide;
    const bool valid = agent->targetState == DT_CROWDAGENT_TARGET_VALID;
    // False when the crowd only has a path part of the way. Such an end must not be slid, as it is
    // not near the target.
    const bool reaches = valid && agent->corridor.getLastPoly() == agent->targetRef;
    // Cheapest first: the slide needs no search for a polygon and is enough for a target that
    // stays on connected ground.
    if (creeping && reaches && Slide(*agent, Ptr(target))) return true;
    dtPolyRef ref = 0;
    float nearest[3];
    // Nothing walkable around the target: the agent's present target stays as it is.
    if (!Nearest(Ptr(target), agent->params.queryFilterType, ref, nearest)) return false;
    // A target off the walkable surface (inside a building) slides to the nearest point on it.
    if (creeping && reaches && Slide(*agent, nearest)) return true;
    // Only the target is exchanged; the search or planning under way is not started again.
    if (creeping && (Searching(*agent) || (valid && !reaches))) {
      agent->targetRef = ref;
      dtVcopy(agent->targetPos, nearest);
      return true;
    }
    // A target too far from the last, or an agent without a path. A long search for the old target
    // would be of no use.
    planner_.Cancel(id);
    return crowd_->requestMoveTarget(id, ref, nearest);
  }

  // The mesh point nearest a target: close by first, which is cheap, then farther out.
  bool Nearest(const float* target, int filterIndex, dtPolyRef& ref, float* nearest) const {
    const dtQueryFilter* filter = const_cast<dtCrowd&>(*crowd_).getFilter(filterIndex);
    static constexpr float kClose[3] = {0.5f, 2.0f, 0.5f};
    ref = 0;
    // The small box touches few polygons and is enough for targets on the mesh. Only when it is
    // empty is the box of 4 to each side searched. nearest counts only if the result is true.
    query_->findNearestPoly(target, kClose, filter, &ref, nearest);
    if (!ref) query_->findNearestPoly(target, kTargetSearch, filter, &ref, nearest);
    return ref != 0;
  }

  static bool Searching(const dtCrowdAgent& agent) {
    return agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  }

  // Moves the end of the agent's path to a nearby point over the surface; false when the
  // surface does not lead there.
  bool Slide(dtCrowdAgent& agent, const float* target) {
    // The end moves along the surface and stops at walls, so it may fall short of the target. More
    // than 5 cm short, measured without height, counts as not getting there.
    const dtQueryFilter* filter = crowd_->getFilter(agent.params.queryFilterType);
    if (!agent.corridor.moveTargetPosition(target, query_.get(), filter) ||
        dtVdist2DSqr(agent.corridor.getTarget(), target) > kSlideTolerance * kSlideTolerance)
      return false;
    // The surface point becomes the target, and with targetRef the path's last polygon, the next
    // small move can slide again.
    dtVcopy(agent.targetPos, agent.corridor.getTarget());
    agent.targetRef = agent.corridor.getLastPoly();
    return true;
  }

  // The range check also guards agents_, which callers index right after. StepCrowd clears the
  // crowd's active flags for a while but sets them again before it returns.
  bool Active(NavAgentId id) const {
    if (!crowd_ || id < 0 || id >= crowd_->getAgentCount()) return false;
    return const_cast<dtCrowd&>(*crowd_).getAgent(id)->active;
  }

  NavPathState PathOf(NavAgentId id, const dtCrowdAgent& agent) const {
    const Halt& halt = agents_[static_cast<std::size_t>(id)].halt;
    // Asked first, because a stopped agent has just a wanted velocity in the crowd; where it was
    // going is known only from the halt.
    if (halt.stopped) {
      if (!halt.ref) return NavPathState::None;
      return agent.corridor.getLastPoly() == halt.ref ? NavPathState::Valid : NavPathState::Partial;
    }
    if (planner_.Planning(id)) return NavPathState::Pending;
    switch (agent.targetState) {
      case DT_CROWDAGENT_TARGET_VALID:
        return agent.partial ? NavPathState::Partial : NavPathState::Valid;
      case DT_CROWDAGENT_TARGET_REQUESTING:
      case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
      case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
        return NavPathState::Pending;
      default:
        return NavPathState::None;
    }
  }

  void Configure(dtQueryFilter& filter, std::uint32_t mask) const {
    // Polygon flags have 16 bits, one per area, so higher mask bits have no meaning. With nothing
    // excluded, the mask alone decides.
    filter.setIncludeFlags(static_cast<unsigned short>(mask & 0xFFFFu));
    filter.setExcludeFlags(0);
    for (int a = 0; a < kNavAreaCount; ++a) filter.setAreaCost(a, areaCosts_[a]);
  }

  dtQueryFilter Filter(std::uint32_t mask) const {
    dtQueryFilter filter;
    Configure(filter, mask);
    return filter;
  }

  // The crowd keeps a few filters; agents share one per area mask.
  int FilterIndex(std::uint32_t mask) {
    // Masks that differ only above bit 15 do the same and share a slot: 0xFFFFFFFF and 0xFFFF are
    // one.
    mask &= 0xFFFFu;
    for (std::size_t i = 0; i < filterMasks_.size(); ++i)
      if (filterMasks_[i] == mask) return static_cast<int>(i);
    if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
      Log::Error("Too many different agent area masks; using all areas");
      return 0;
    }
    // The position in filterMasks_ is the slot in the crowd. Slots are not given back before
    // Clear, even if no agent uses the mask any more.
    filterMasks_.push_back(mask);
    const int index = static_cast<int>(filterMasks_.size() - 1);
    Configure(*crowd_->getEditableFilter(index), mask);
    return index;
  }

  dtCrowdAgentParams ParamsOf(const AgentRecord& record) const {
    dtCrowdAgentParams p{};
    // The crowd was sized for maxAgentRadius_, so a larger agent is treated as that size.
    p.radius = std::min(record.params.radius, maxAgentRadius_);
    p.height = record.params.height;
    p.maxAcceleration = record.params.acceleration;
    p.maxSpeed = record.params.speed;
    // Grows with the agent but not below 5: a radius of 0.5 gives 15, and 0.1 would give 3 and
    // gets 5.
    p.pathOptimizationRange = std::max(p.radius * 30.0f, 5.0f);
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    p.queryFilterType = static_cast<unsigned char>(record.filter);
    // Last, so that the treatment can override the common values above.
    detour::CrowdDetail::Apply(record.full, record.params.steering, p);
    return p;
  }

  // Agents with the full treatment, and those whose path is being searched (the crowd's queue
  // hands its results only to agents it updates), move every frame; the others take turns, a
  // share of them each frame, moved by the time since their last turn. Each update sees only the
  // agents it moves.
  void StepCrowd(float seconds, std::vector<NavAgentMove>& moved) {
    const int interval = detail_.FarInterval();
    turn_ = static_cast<int>(frame_++ % static_cast<std::uint32_t>(interval));
    // Each turn has its own clock, emptied when the turn comes. At an interval of 4 and 0.02 s a
    // frame, a far agent moves every fourth frame by 0.08 s. The interval must lie between 1 and
    // kMaxFarInterval, the size of this array.
    for (int i = 0; i < interval; ++i) farSeconds_[i] += seconds;
    const float farSeconds = farSeconds_[turn_];
    farSeconds_[turn_] = 0;

    candidates_.clear();
    for (const NavAgentId id : live_) {
      dtCrowdAgent& agent = *crowd_->getEditableAgent(id);
      if (agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        planner_.Claim(agent, id);
      float rank = 0;
      // Agents out of reach are settled at once. The others must wait until all candidates are
      // known, as only the best ranked get the full treatment.
      if (detail_.InReach(agent.npos, agents_[static_cast<std::size_t>(id)].full, rank))
        candidates_.push_back({rank, id});
      else
        Treat(id, false);
    }
    const std::size_t chosen = detail_.Choose(candidates_);
    for (std::size_t i = 0; i < candidates_.size(); ++i) Treat(candidates_[i].agent, i < chosen);

    // A pass without agents is skipped, as even an empty crowd update would cost time.
    if (PassCount(Pass::EveryFrame) > 0) Advance(Pass::EveryFrame, seconds, moved);
    if (PassCount(Pass::Far) > 0) Advance(Pass::Far, farSeconds, moved);
    std::fill(std::begin(passCounts_), std::end(passCounts_), 0);
    // The passes leave the agents they did not move inactive. Without this, Active would deny
    // those ids and their slots would look free to addAgent.
    for (const NavAgentId id : live_) crowd_->getEditableAgent(id)->active = true;
    planner_.Update(*crowd_);
  }

  // Gives the agent its treatment and its pass this frame.
  void Treat(NavAgentId id, bool full) {
    AgentRecord& record = agents_[static_cast<std::size_t>(id)];
    const dtCrowdAgent& agent = *crowd_->getAgent(id);
    // The crowd's settings are written only when the treatment changes, not every frame.
    if (full != record.full) {
      record.full = full;
      const dtCrowdAgentParams p = ParamsOf(record);
      crowd_->updateAgentParameters(id, &p);
    }
    // Far agents are spread by id: at an interval of 4, agent 6 moves on turn 2. One with a search
    // under way moves every frame but keeps its far settings.
    if (full || Searching(agent))
      record.pass = Pass::EveryFrame;
    else if (id % detail_.FarInterval() == turn_)
      record.pass = Pass::Far;
    else
      record.pass = Pass::None;
    ++PassCount(record.pass);
  }

  int& PassCount(Pass pass) { return passCounts_[static_cast<std::size_t>(pass)]; }

  // One crowd update of the agents of a pass: the others sit it out as if not there.
  void Advance(Pass pass, float seconds, std::vector<NavAgentMove>& moved) {
    for (const NavAgentId id : live_) {
      const bool in = agents_[static_cast<std::size_t>(id)].pass == pass;
      // The crowd passes over inactive agents altogether, so agents of different passes do not
      // avoid each other within an update.
      crowd_->getEditableAgent(id)->active = in;
      // An agent is in one pass a frame, so it is listed at most once, with the time it moved by.
      if (in) moved.push_back({id, seconds});
    }
    // Long waits (slow frames, rare turns) go in steps the crowd can take.
    for (float left = seconds; left > 0; left -= kMaxCrowdStep)
      crowd_->update(std::min(left, kMaxCrowdStep), nullptr);
  }

  // Adds to the corners already there; a caller that wants only this path passes an empty vector.
  void AppendStraightPath(const float* start, const float* end, const dtPolyRef* polys, int count,
                          std::vector<Vector3>& corners) const {
    std::vector<float> points(kMaxPathPolygons * 3);
    int n = 0;
    query_->findStraightPath(start, end, polys, count, points.data(), nullptr, nullptr, &n,
                             kMaxPathPolygons);
    for (int i = 0; i < n; ++i)
      corners.push_back(ToVector(&points[static_cast<std::size_t>(i) * 3]));
  }

  // Pieces that each touch few enough tiles for the cache to cut them in one go.
  void SplitBox(const Vector3& center, const Vector3& half, float yaw, std::vector<Piece>& out) {
    const float c = std::fabs(std::cos(yaw)), s = std::fabs(std::sin(yaw));
    // Half the size of the upright box around the turned one. Half sides of 4 and 1 turned by 90
    // degrees reach 1 along x and 4 along z.
    const Vector3 reach(half.x * c + half.z * s, half.y, half.x * s + half.z * c);
    const Vector3 lo = center - reach, hi = center + reach;
    dtCompressedTileRef touched[64];
    int count = 0;
    cache_->queryTiles(Ptr(lo), Ptr(hi), touched, &count, 64);
    // The room for 64 tiles is well above the limit, so a full list still means a split. The
    // second condition ends the recursion once a piece is smaller than a cell both ways.
    if (count <= DT_MAX_TOUCHED_TILES || (half.x < grid_.cellSize && half.z < grid_.cellSize)) {
      Piece piece;
      piece.center = center;
      piece.half = half;
      piece.yaw = yaw;
      out.push_back(piece);
      return;
    }
    // Halve along the longer side.
    const bool alongX = half.x >= half.z;
    // The longer side's direction in the world, so that the halves lie along the turned box.
    const Vector3 axis = alongX ? Vector3(std::cos(yaw), 0, -std::sin(yaw))
                                : Vector3(std::sin(yaw), 0, std::cos(yaw));
    // Half of the half extent: a side of half length 8 becomes two of half length 4, centred 4 to
    // either side, which together cover the same ground.
    const float quarter = (alongX ? half.x : half.z) * 0.5f;
    Vector3 smaller = half;
    (alongX ? smaller.x : smaller.z) = quarter;
    SplitBox(center - axis * quarter, smaller, yaw, out);
    SplitBox(center + axis * quarter, smaller, yaw, out);
  }

  // The id is valid at once, but the mesh does not change before Update has submitted the obstacle
  // and rebuilt its tiles.
  NavObstacleId Queue(Obstacle obstacle) {
    obstacle.id = nextObstacle_++;
    pending_.push_back(obstacle.id);
    obstacles_.push_back(std::move(obstacle));
    return obstacles_.back().id;
  }

  void SubmitObstacles() {
    int submitted = 0;
    while (!pending_.empty() && submitted < kObstacleBatch) {
      const NavObstacleId id = pending_.front();
      pending_.pop_front();
      auto it = std::find_if(obstacles_.begin(), obstacles_.end(),
                             [&](const Obstacle& o) { return o.id == id; });
      // The id was queued twice and its first turn already erased the obstacle.
      if (it == obstacles_.end()) continue;
      if (it->removing) {
        for (dtObstacleRef ref : it->refs) cache_->removeObstacle(ref);
        // An obstacle removed before it was ever cut gives the cache no work and does not count
        // toward the batch.
        if (!it->refs.empty()) ++submitted;
        obstacles_.erase(it);
        continue;
      }
      if (it->submitted) continue;
      // Set before the pieces are tried, so pieces the cache refuses are not offered again.
      it->submitted = true;
      ++submitted;
      for (const Piece& piece : it->pieces) {
        dtObstacleRef ref = 0;
        const dtStatus status =
            piece.box ? cache_->addBoxObstacle(Ptr(piece.center), Ptr(piece.half), piece.yaw, &ref)
                      : cache_->addObstacle(Ptr(piece.center), piece.radius, piece.height, &ref);
        if (dtStatusFailed(status)) {
          Log::Error("Too many navigation obstacles: raise the navigation settings' maxObstacles");
          // The pieces that did fit stay, so the obstacle is cut as far as there was room.
          continue;
        }
        it->refs.push_back(ref);
      }
    }
    // Makes Update run the cache. If every id taken was stale, there is nothing to build and it
    // stays idle.
    if (submitted > 0) cacheIdle_ = false;
  }

  NavMeshBuildSettings settings_;
  detour::BakeGrid grid_;
  StoredLayers layers_;
  dtTileCacheAlloc alloc_;
  AreaFlags areaFlags_;
  NavMeshHandle mesh_;
  TileCacheHandle cache_;
  QueryHandle query_;
  CrowdHandle crowd_;
  float maxAgentRadius_ = 2.0f;
  float areaCosts_[kNavAreaCount];
  // Entry i is the area mask of the crowd's filter slot i.
  std::vector<std::uint32_t> filterMasks_;
  std::vector<AgentRecord> agents_;  // by agent index
  std::vector<NavAgentId> live_;     // the agents in the crowd
  detour::PathPlanner planner_;
  detour::CrowdDetail detail_;
  // Used only within StepCrowd and kept to reuse its memory.
  std::vector<detour::CrowdDetail::Candidate> candidates_;
  std::uint32_t frame_ = 0;
  int turn_ = 0;                   // the far agents whose turn it is: agent % interval
  int passCounts_[3] = {0, 0, 0};  // agents in each pass this frame
  float farSeconds_[detour::CrowdDetail::kMaxFarInterval] = {};  // since each turn last moved
  std::vector<Obstacle> obstacles_;
  // First come, first served; an id stands here for an addition or a removal, whichever its
  // obstacle's flags say.
  std::deque<NavObstacleId> pending_;
  NavObstacleId nextObstacle_ = 0;
  // True while the cache has no obstacle requests or tiles left to work through.
  bool cacheIdle_ = true;
};

}  // namespace

// The backend starts without a mesh, so Build has to succeed before anything else has an effect,
// apart from area costs and crowd detail, which are kept.
std::unique_ptr<NavigationBackend> CreateDetourNavigationBackend() {
  return std::make_unique<DetourNavigationBackend>();
}

}  // namespace engine
