#pragma once
// The world's navigation service: one navigation mesh at a time (baked by a NavMeshSurface),
// the agents walking on it as one crowd, and the obstacles cut out of it. Agents move during the
// simulation step of the frame, on scaled time, and carry their objects with them.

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
  explicit NavigationWorld(std::unique_ptr<NavigationBackend> backend);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Replaces the mesh; agents and obstacles move onto the new one. `owner` is the surface the
  // mesh belongs to: it goes when that surface does.
  bool Build(const NavMeshBuildInput& input, const NavMeshSurface* owner = nullptr);
  void Clear();
  bool HasNavMesh() const { return backend_->HasMesh(); }
  int PolygonCount() const { return backend_->PolygonCount(); }

  bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                      int areaMask) const;
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                     NavMeshPath& path) const;
  void SetAreaCost(int area, float cost);

  void OnSimulate(World& world) override;

  std::size_t AgentCount() const { return agents_.Count(); }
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

  std::unique_ptr<NavigationBackend> backend_;
  const NavMeshSurface* owner_ = nullptr;
  // Nothing joins or leaves during the frame's pass, so removal fills the gap from the back.
  SlotList<NavMeshAgent, &NavMeshAgent::slot_, SlotOrder::Swap> agents_;
  SlotList<NavMeshObstacle, &NavMeshObstacle::slot_, SlotOrder::Swap> obstacles_;
  bool settle_ = false;  // the mesh is new: apply every obstacle before agents walk
};

}  // namespace engine
