/*
 * Keeps an agent's settings and passes its orders to the crowd. An agent may be registered with
 * the navigation service (navigation_ set) without having a place in the crowd (id_ still -1), so
 * calls that reach the backend test both. Settings made before it is placed wait in params_.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

// Registration, slots and crowd id are left at their defaults: with them copied, the copy's
// destructor would unregister an entry that belongs to the original.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      params_(other.params_),
      angularSpeed_(other.angularSpeed_),
      stoppingDistance_(other.stoppingDistance_),
      updatePosition_(other.updatePosition_),
      updateRotation_(other.updateRotation_),
      stopped_(other.stopped_) {}

NavMeshAgent::~NavMeshAgent() {
  if (navigation_) navigation_->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
  if (World* world = GetWorld())
    if (auto* navigation = world->Get<NavigationWorld>()) navigation->Register(*this);
}

// The destination is forgotten but stopped_ is kept, so an agent enabled again needs a new
// SetDestination and is still stopped if it was before.
void NavMeshAgent::OnDisable() {
  if (navigation_) navigation_->Unregister(*this);
  hasDestination_ = false;
  arrived_ = false;
}

void NavMeshAgent::SetSpeed(float speed) {
  params_.speed = std::max(speed, 0.0f);
  // Hands over the whole parameter set, which is why the other setters end by calling SetSpeed
  // with the unchanged speed.
  if (navigation_ && id_ >= 0) navigation_->backend_->SetAgentParams(id_, params_);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  params_.acceleration = std::max(acceleration, 0.0f);
  SetSpeed(params_.speed);
}

void NavMeshAgent::SetRadius(float radius) {
  params_.radius = std::max(radius, 0.0f);
  SetSpeed(params_.speed);
}

void NavMeshAgent::SetHeight(float height) {
  // Unlike the radius, the height can't reach zero: SetHeight(0) stores 0.01.
  params_.height = std::max(height, 0.01f);
  SetSpeed(params_.speed);
}

void NavMeshAgent::SetAreaMask(int mask) {
  params_.areaMask = static_cast<std::uint32_t>(mask);
  SetSpeed(params_.speed);
}

void NavMeshAgent::SetSteering(NavSteering steering) {
  params_.steering = steering;
  SetSpeed(params_.speed);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  destination_ = target;
  arrived_ = false;
  if (!navigation_ || id_ < 0) {
    // Logged once, so that an agent sent somewhere every frame doesn't fill the log. The refused
    // target is still what Destination() returns.
    if (!warnedOffMesh_)
      Log::Error(Log::Cat("SetDestination on \"", GetGameObject().Name(),
                          "\": the agent is not on a navigation mesh"));
    warnedOffMesh_ = true;
    hasDestination_ = false;
    return false;
  }
  // Set before Steer, which may clear it when the target can't be reached; the return value reads
  // the flag back afterwards.
  hasDestination_ = true;
  navigation_->Steer(*this);
  return hasDestination_;
}

bool NavMeshAgent::HasPath() const {
  if (!navigation_ || id_ < 0 || !hasDestination_) return false;
  const NavPathState path = navigation_->backend_->AgentState(id_).path;
  return path == NavPathState::Valid || path == NavPathState::Partial;
}

bool NavMeshAgent::PathPending() const {
  return navigation_ && id_ >= 0 && hasDestination_ &&
         navigation_->backend_->AgentState(id_).path == NavPathState::Pending;
}

float NavMeshAgent::RemainingDistance() const {
  // 0 here also means no destination or no place in the crowd, so it doesn't prove arrival by
  // itself.
  if (!navigation_ || id_ < 0 || !hasDestination_) return 0;
  return navigation_->backend_->AgentRemainingDistance(id_);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  // The flag is stored in any case. An arrived agent has already halted, and resuming it would set
  // it walking again.
  if (!navigation_ || id_ < 0 || !hasDestination_ || arrived_) return;
  if (stopped)
    navigation_->backend_->StopAgent(id_);
  else
    navigation_->backend_->ResumeAgent(id_);
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  if (navigation_ && id_ >= 0) navigation_->backend_->ResetAgentPath(id_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!navigation_) return false;
  // The order matters: the agent leaves the crowd, its object moves, and only then is it placed,
  // since Place is given no position of its own. Without a mesh the object still moves, but the
  // result is false.
  navigation_->Lift(*this);
  GetTransform().SetPosition(position);
  return navigation_->HasNavMesh() && navigation_->Place(*this);
}

Vector3 NavMeshAgent::Velocity() const {
  if (!navigation_ || id_ < 0) return Vector3(0);
  return navigation_->backend_->AgentState(id_).velocity;
}

}  // namespace engine
