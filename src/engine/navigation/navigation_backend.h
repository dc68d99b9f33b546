#pragma once
// The seam between the navigation service and the library that bakes and runs navigation
// meshes. The service gathers the scene's geometry into build sources, keeps agents and
// obstacles in step with their objects and asks the backend for queries; nothing here knows a
// component, and nothing outside a backend knows the library.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // highest step an agent walks up
  float agentSlope = 45.0f;  // steepest walkable slope, degrees
  float cellSize = 0.0f;     // 0: a third of the agent radius
  float cellHeight = 0.0f;   // 0: half the cell size
  int tileSize = 64;         // cells along a tile's side
  int maxObstacles = 1024;
  // Room in the crowd at first: a mesh baked for a level that already holds more agents makes
  // room for all, and the crowd grows when more join.
  int maxAgents = 2048;
  float maxAgentRadius = 2.0f;  // larger agents are treated as this large
};

// Triangles in world space, all of one area. Front faces are wound clockwise (the Mesh rule);
// only faces that look up no steeper than the slope limit can be walked on. A solid source is a
// closed convex volume: the space inside it is filled, so its roof can be walkable but the ground
// it stands on is not.
struct NavMeshBuildSource {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;
  int area = 0;
  bool solid = false;
};

struct NavMeshBuildInput {
  NavMeshBuildSettings settings;
  std::vector<NavMeshBuildSource> sources;
};

// Area numbers are 0 .. kNavAreaCount - 1; an area mask has bit a set for area a.
inline constexpr int kNavAreaCount = 16;
inline constexpr int kNavNotWalkableArea = 1;  // geometry that blocks but is never walked on

enum class NavPathState {
  None,     // no destination
  Pending,  // being searched
  Valid,    // leads to the destination
  Partial,  // leads as close to the destination as the mesh allows
};

using NavAgentId = int;     // -1: none
using NavObstacleId = int;  // -1: none

// How the crowd steers an agent that gets the full treatment (see NavCrowdDetail).
enum class NavSteering : unsigned char {
  // Looks ahead to avoid the agents coming its way and keeps shortening its path as it goes.
  Avoiding,
  // Runs straight along its path and is only kept apart from the agents it bumps into (others
  // still avoid it): for an agent sent again and again at a target in the open, where its path
  // is fresh anyway and looking ahead costs more than it gives.
  Direct,
};

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;
  float acceleration = 8.0f;
  std::uint32_t areaMask = 0xFFFFFFFFu;
  NavSteering steering = NavSteering::Avoiding;
};

// Which agents of the crowd get the full treatment (updated every frame, and avoiding each other
// and smoothing their paths unless their NavSteering is Direct): those within focusRadius of the
// focus, or inside the view (a point is in view when viewProjection maps it into the clip
// volume), at most maxFullAgents of them, the nearest to the focus (without a focus, to the
// camera) first. The others walk their paths with no more than keeping apart, each updated every
// farInterval frames. With neither a focus nor a view every agent gets the full treatment.
struct NavCrowdDetail {
  bool hasFocus = false;
  Vector3 focus{0};
  float focusRadius = 15.0f;
  bool hasView = false;
  Matrix4 viewProjection{1};
  int maxFullAgents = 256;
  int farInterval = 4;
};

// An agent the crowd moved during an update, and the time it was moved by.
struct NavAgentMove {
  NavAgentId agent = -1;
  float seconds = 0;
};

struct NavAgentState {
  Vector3 position{0};
  Vector3 velocity{0};
  NavPathState path = NavPathState::None;
  Vector3 pathEnd{0};  // where the path the agent follows ends
};

class NavigationBackend {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  virtual ~NavigationBackend() = default;

  // Replaces the mesh, dropping every agent and obstacle. False (with the reason logged) when the
  // input gives nothing walkable.
  virtual bool Build(const NavMeshBuildInput& input) = 0;
  virtual void Clear() = 0;
  virtual bool HasMesh() const = 0;
  virtual int PolygonCount() const = 0;
  // The cost of walking one unit through an area (1 at first).
  virtual void SetAreaCost(int area, float cost) = 0;

  // The nearest mesh point within maxDistance (a sphere) on the areas of the mask.
  virtual bool SamplePosition(const Vector3& position, float maxDistance, std::uint32_t areaMask,
                              Vector3& point, int& area) const = 0;
  // Corners from the mesh point nearest `from` towards `to`; None when either end is off the mesh.
  virtual NavPathState CalculatePath(const Vector3& from, const Vector3& to, std::uint32_t areaMask,
                                     std::vector<Vector3>& corners) const = 0;

  // Obstacles cut their footprint, widened by the agent radius, out of the mesh. The cut and its
  // removal reach the mesh over the next updates.
  virtual NavObstacleId AddBoxObstacle(const Vector3& center, const Vector3& halfExtents,
                                       float yawDegrees) = 0;
  virtual NavObstacleId AddCylinderObstacle(const Vector3& bottomCenter, float radius,
                                            float height) = 0;
  virtual void RemoveObstacle(NavObstacleId obstacle) = 0;

  // How many agents the crowd of the present mesh holds.
  virtual int AgentCapacity() const = 0;
  // Makes room for more agents, each keeping its id, its path and its goal. False when the crowd
  // cannot grow so large.
  virtual bool SetAgentCapacity(int capacity) = 0;
  // -1 when no mesh point lies near the position (or the crowd is full).
  virtual NavAgentId AddAgent(const Vector3& position, const NavAgentParams& params) = 0;
  virtual void RemoveAgent(NavAgentId agent) = 0;
  virtual void SetAgentParams(NavAgentId agent, const NavAgentParams& params) = 0;
  // False when no mesh point lies near the target.
  virtual bool SetAgentDestination(NavAgentId agent, const Vector3& target) = 0;
  // Brakes to a halt and keeps the path; resuming walks on along it.
  virtual void StopAgent(NavAgentId agent) = 0;
  virtual void ResumeAgent(NavAgentId agent) = 0;
  virtual void ResetAgentPath(NavAgentId agent) = 0;
  virtual NavAgentState AgentState(NavAgentId agent) const = 0;
  // Along the path; 0 without a destination, kInfinity while the path is being searched.
  virtual float AgentRemainingDistance(NavAgentId agent) const = 0;

  virtual void SetCrowdDetail(const NavCrowdDetail& detail) = 0;

  // Advances obstacle changes and the crowd, listing in `moved` the agents it moved. With
  // `settle` every pending obstacle change is applied before returning. True when the mesh itself
  // changed.
  virtual bool Update(float seconds, bool settle, std::vector<NavAgentMove>& moved) = 0;
};

}  // namespace engine
