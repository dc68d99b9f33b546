#pragma once
// An agent of the crowd: it finds its way over the navigation mesh to a destination, avoiding
// the other agents, and moves its object (position, and turning towards where it goes). It joins
// the crowd when enabled on a mesh (or when a mesh appears) and leaves it when disabled.
// Moving the object by hand teleports the agent there.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/slot_list.h"
#include "engine/core/transform_watch.h"
#include "engine/navigation/navigation_backend.h"

namespace engine {

class NavigationWorld;

// The navigation world hears through the agent's transform watch when its object is moved.
class NavMeshAgent final : public Component, private TransformWatch {
 public:
  NavMeshAgent() = default;
  // Copies the settings; the copy joins the crowd on its own, without a destination.
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  float Speed() const { return params_.speed; }
  void SetSpeed(float speed);
  float Acceleration() const { return params_.acceleration; }
  void SetAcceleration(float acceleration);
  // Degrees per second.
  float AngularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  // The agent halts this far from its destination.
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  float Radius() const { return params_.radius; }
  void SetRadius(float radius);
  float Height() const { return params_.height; }
  void SetHeight(float height);
  int AreaMask() const { return static_cast<int>(params_.areaMask); }
  void SetAreaMask(int mask);
  NavSteering Steering() const { return params_.steering; }
  void SetSteering(NavSteering steering);
  bool UpdatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool update) { updatePosition_ = update; }
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }

  // False (and no path) when the agent is not on a mesh or no mesh point is near the target.
  bool SetDestination(const Vector3& target);
  Vector3 Destination() const { return destination_; }
  bool HasPath() const;
  bool PathPending() const;
  // Along the path to its end; 0 without a path, infinity while the path is being searched.
  float RemainingDistance() const;
  // A stopped agent brakes and waits, keeping its path; unstopping walks on.
  bool IsStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);
  void ResetPath();
  // Moves the agent (and its object) to the mesh point nearest `position`.
  bool Warp(const Vector3& position);
  Vector3 Velocity() const;
  bool IsOnNavMesh() const { return id_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;

  NavAgentParams params_;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  bool updatePosition_ = true;
  bool updateRotation_ = true;

  bool hasDestination_ = false;
  Vector3 destination_{0};
  bool stopped_ = false;
  bool arrived_ = false;  // halted within the stopping distance

  // Kept by the navigation world while the agent is enabled.
  NavigationWorld* navigation_ = nullptr;
  std::size_t slot_ = kNoSlot;
  std::size_t unplacedSlot_ = kNoSlot;  // among the agents waiting to join the crowd
  NavAgentId id_ = -1;
  Vector3 placedAt_{0};  // the position last given to the object
  bool warnedOffMesh_ = false;
};

}  // namespace engine
