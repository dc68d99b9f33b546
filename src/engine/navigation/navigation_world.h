#pragma once
// The world's navigation service: one navigation mesh at a time (baked by a NavMeshSurface),
// the agents walking on it as one crowd, and the obstacles cut out of it. Agents move during the
// simulation step of the frame, on scaled time, and carry their objects with them.
//
// The crowd holds as many agents as the mesh's settings ask for, and at least as many as the
// level has when the mesh is baked. When more join, it grows (up to kMaxCrowdAgents; beyond that
// they wait until others leave). A full crowd is reported once for each mesh.
//
// Agents far from the action cost less: see SetCrowdFocus and NavCrowdDetail.

#include <memory>

#include "engine/core/slot_list.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_backend.h"

namespace engine {

class NavMeshSurface;

class NavigationWorld : public Subsystem {
 public:
  static constexpr int kMaxCrowdAgents = 16384;

  explicit NavigationWorld(std::unique_ptr<NavigationBackend> backend);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Replaces the mesh; agents and obstacles move onto the new one. `owner` is the surface the
  // mesh belongs to: it goes when that surface does.
  bool Build(NavMeshBuildInput input, const NavMeshSurface* owner = nullptr);
  void Clear();
  bool HasNavMesh() const { return backend_->HasMesh(); }
  int PolygonCount() const { return backend_->PolygonCount(); }

  bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                      int areaMask) const;
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                     NavMeshPath& path) const;
  void SetAreaCost(int area, float cost);

  // The crowd's level of detail. The game gives the focus (where its monster is) and the view
  // (its main camera's projection x view) as they move. Agents near the focus or in view avoid
  // each other as ever; the others follow their paths more cheaply, a few frames at a time. With
  // neither a focus nor a view every agent gets the full treatment.
  void SetCrowdFocus(const Vector3& point);
  void ClearCrowdFocus();
  void SetCrowdFocusRadius(float radius);
  void SetCrowdView(const Matrix4& viewProjection);
  void ClearCrowdView();
  // Far agents move once every `frames` frames.
  void SetCrowdFarInterval(int frames);
  const NavCrowdDetail& CrowdDetail() const { return detail_; }

  void OnSimulate(World& world) override;

  std::size_t AgentCount() const { return agents_.Count(); }
  // Agents in the crowd (the others are off the mesh or wait for room).
  std::size_t PlacedAgentCount() const { return placed_; }
  std::size_t ObstacleCount() const { return obstacles_.Count(); }

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;
  friend class NavMeshSurface;

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Register(NavMeshObstacle& obstacle);
  void Unregister(NavMeshObstacle& obstacle);
  void SurfaceGone(const NavMeshSurface& surface);

  bool Place(NavMeshAgent& agent);
  void Lift(NavMeshAgent& agent);
  void Place(NavMeshObstacle& obstacle);
  void Lift(NavMeshObstacle& obstacle);
  void Steer(NavMeshAgent& agent);
  void Move(NavMeshAgent& agent, float seconds);
  bool CrowdFull() const;
  // Grows the full crowd, reporting it once; false when it cannot grow.
  bool MakeRoom(const NavMeshAgent& agent);
  void DetailChanged();

  std::unique_ptr<NavigationBackend> backend_;
  const NavMeshSurface* owner_ = nullptr;
  // Nothing joins or leaves during the frame's pass, so removal fills the gap from the back.
  SlotList<NavMeshAgent, &NavMeshAgent::slot_, SlotOrder::Swap> agents_;
  SlotList<NavMeshObstacle, &NavMeshObstacle::slot_, SlotOrder::Swap> obstacles_;
  // Agents off the mesh or waiting for room; a pass places them and so takes them out.
  SlotList<NavMeshAgent, &NavMeshAgent::unplacedSlot_> unplaced_;
  std::vector<NavMeshAgent*> byId_;  // the agent of each crowd place
  std::size_t placed_ = 0;
  bool fullReported_ = false;
  TransformChanges agentMoves_;  // agents whose objects moved, by hand or by the crowd
  std::vector<NavAgentMove> moved_;
  NavCrowdDetail detail_;
  bool settle_ = false;  // the mesh is new: apply every obstacle before agents walk
};

}  // namespace engine
