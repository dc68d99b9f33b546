/*
 * Keeps the agent and obstacle components of a world in step with a navigation backend, which does
 * the path finding and crowd movement. A component is listed for as long as it is registered, but
 * has an id of 0 or more only while the backend holds it: Place obtains the id and Lift gives it
 * back. Build empties the backend and places everything listed again. A simulation step first
 * re-places what was moved from outside, then retries the waiting agents, then updates the
 * backend, and last copies the reported moves into the transforms.
 */
#include "engine/navigation/navigation_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace engine {
namespace {

std::uint32_t MaskOf(int areaMask) { return static_cast<std::uint32_t>(areaMask); }

constexpr float kTurnSpeedThreshold = 0.1f;  // slower agents keep facing where they were

float YawOf(const Transform& t) { return t.EulerAngles().y; }

}  // namespace

NavigationWorld::NavigationWorld(std::unique_ptr<NavigationBackend> backend)
    : backend_(std::move(backend)) {}

// Registered components still point here, so their back pointers are cleared. Agents must also
// stop watching, because their watches feed agentMoves_, which is destroyed with this object.
NavigationWorld::~NavigationWorld() {
  for (NavMeshAgent* a : agents_) {
    a->navigation_ = nullptr;
    a->StopWatching();
  }
  for (NavMeshObstacle* o : obstacles_) o->navigation_ = nullptr;
}

// When the backend fails, the components stay listed with id -1 and owner_ stays null, so a later
// Build can place them.
bool NavigationWorld::Build(NavMeshBuildInput input, const NavMeshSurface* owner) {
  Clear();  // the backend drops every agent and obstacle with the old mesh
  // With 300 agents listed and maxAgents at 100, the backend is asked for 300.
  input.settings.maxAgents = std::max(input.settings.maxAgents, static_cast<int>(agents_.Count()));
  if (!backend_->Build(input)) return false;
  owner_ = owner;
  backend_->SetCrowdDetail(detail_);
  // Agent ids index this table, so it needs its full size before the first Place writes to it.
  byId_.assign(static_cast<std::size_t>(backend_->AgentCapacity()), nullptr);
  for (NavMeshObstacle* o : obstacles_) Place(*o);
  for (NavMeshAgent* a : agents_) Place(*a);
  settle_ = true;
  return true;
}

// The backend is emptied as a whole, so ids are only reset here and not lifted one by one.
// Resetting fullReported_ gives the next mesh a report of its own.
void NavigationWorld::Clear() {
  backend_->Clear();
  owner_ = nullptr;
  for (NavMeshAgent* a : agents_) {
    a->id_ = -1;
    unplaced_.Remove(*a);
  }
  unplaced_.Compact();
  for (NavMeshObstacle* o : obstacles_) o->id_ = -1;
  byId_.clear();
  placed_ = 0;
  fullReported_ = false;
}

// A surface whose mesh has since been replaced no longer matches owner_, and its end leaves the
// current mesh alone.
void NavigationWorld::SurfaceGone(const NavMeshSurface& surface) {
  if (owner_ == &surface) Clear();
}

bool NavigationWorld::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                                     int areaMask) const {
  hit = {};
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0)) return false;
  Vector3 point;
  int area = 0;
  if (!backend_->SamplePosition(position, maxDistance, MaskOf(areaMask), point, area)) return false;
  hit.hit = true;
  hit.position = point;
  hit.distance = math::Distance(point, position);
  // The area index becomes a mask bit: area 3 gives 8.
  hit.mask = 1 << area;
  return true;
}

// A partial path also returns true, so a caller that must reach the target has to look at
// path.status.
bool NavigationWorld::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                                    NavMeshPath& path) const {
  path.corners.clear();
  switch (backend_->CalculatePath(source, target, MaskOf(areaMask), path.corners)) {
    case NavPathState::Valid:
      path.status = NavMeshPathStatus::PathComplete;
      return true;
    case NavPathState::Partial:
      path.status = NavMeshPathStatus::PathPartial;
      return true;
    default:
      path.status = NavMeshPathStatus::PathInvalid;
      return false;
  }
}

void NavigationWorld::SetAreaCost(int area, float cost) { backend_->SetAreaCost(area, cost); }

// ---- the crowd's level of detail ----

void NavigationWorld::SetCrowdFocus(const Vector3& point) {
  detail_.hasFocus = true;
  detail_.focus = point;
  DetailChanged();
}

void NavigationWorld::ClearCrowdFocus() {
  detail_.hasFocus = false;
  DetailChanged();
}

void NavigationWorld::SetCrowdFocusRadius(float radius) {
  detail_.focusRadius = std::max(radius, 0.0f);
  DetailChanged();
}

void NavigationWorld::SetCrowdView(const Matrix4& viewProjection) {
  detail_.hasView = true;
  detail_.viewProjection = viewProjection;
  DetailChanged();
}

void NavigationWorld::ClearCrowdView() {
  detail_.hasView = false;
  DetailChanged();
}

void NavigationWorld::SetCrowdFarInterval(int frames) {
  detail_.farInterval = std::max(frames, 1);
  DetailChanged();
}

void NavigationWorld::DetailChanged() { backend_->SetCrowdDetail(detail_); }

// ---- agents ----

void NavigationWorld::Register(NavMeshAgent& agent) {
  agent.navigation_ = this;
  agents_.Add(agent);
  agent.id_ = -1;
  agent.StartWatching(agent.GetTransform(), agentMoves_);
  // Without a mesh the agent is only listed, and the next successful Build places it.
  if (HasNavMesh()) Place(agent);
}

// Takes the agent out of everything that refers to it: the watch, its crowd place with the byId_
// entry, the waiting list and the main list.
void NavigationWorld::Unregister(NavMeshAgent& agent) {
  agent.StopWatching();
  Lift(agent);
  unplaced_.Remove(agent);
  agents_.Remove(agent);
  agent.navigation_ = nullptr;
}

bool NavigationWorld::CrowdFull() const {
  return placed_ >= static_cast<std::size_t>(backend_->AgentCapacity());
}

// Doubles the capacity up to kMaxCrowdAgents: 100 becomes 200, 10000 becomes 16384, and at 16384
// nothing larger is left, so it fails. The backend can refuse as well.
bool NavigationWorld::MakeRoom(const NavMeshAgent& agent) {
  const int capacity = backend_->AgentCapacity();
  const int larger = std::min(capacity * 2, kMaxCrowdAgents);
  const bool grown = larger > capacity && backend_->SetAgentCapacity(larger);
  if (!fullReported_) {
    const std::string& name = agent.GetGameObject().Name();
    if (grown)
      Log::Error(Log::Cat("The crowd is full (", capacity, " agents) when \"", name,
                          "\" joins: it grows, but the navigation settings' maxAgents should give "
                          "the level room from the start"));
    else
      Log::Error(Log::Cat("The crowd is full (", capacity, " agents): \"", name,
                          "\" and any more wait for room"));
  }
  fullReported_ = true;
  if (grown) byId_.resize(static_cast<std::size_t>(larger), nullptr);
  return grown;
}

// Returns whether the agent got a crowd place; if not, it joins the waiting list. The agent must
// not hold an id on entry: a second one would leave the first place taken and placed_ too high.
bool NavigationWorld::Place(NavMeshAgent& agent) {
  Transform& t = agent.GetTransform();
  if (CrowdFull() && !MakeRoom(agent)) {
    unplaced_.Add(agent);
    return false;
  }
  const NavAgentId id = backend_->AddAgent(t.Position(), agent.params_);
  if (id < 0) {
    // Waiting agents are retried in every step that has room, so without this flag the message
    // would repeat each frame.
    if (!agent.warnedOffMesh_)
      Log::Error(Log::Cat("Agent \"", agent.GetGameObject().Name(),
                          "\" is not close enough to the navigation mesh"));
    agent.warnedOffMesh_ = true;
    unplaced_.Add(agent);
    return false;
  }
  unplaced_.Remove(agent);
  agent.id_ = id;
  byId_[static_cast<std::size_t>(id)] = &agent;
  ++placed_;
  if (agent.updatePosition_) t.SetPosition(backend_->AgentState(id).position);
  // Read back from the transform, so that any rounding in SetPosition is included; OnSimulate
  // compares exactly and would otherwise take it for a move by hand.
  agent.placedAt_ = t.Position();
  Steer(agent);
  return true;
}

// Does nothing to the crowd for an agent without a place. The waiting list is left to the caller.
void NavigationWorld::Lift(NavMeshAgent& agent) {
  if (agent.id_ >= 0) {
    backend_->RemoveAgent(agent.id_);
    byId_[static_cast<std::size_t>(agent.id_)] = nullptr;
    --placed_;
  }
  agent.id_ = -1;
}

// Sends the stored destination to the backend again, for a new crowd place or after a change. A
// refused destination is forgotten and so not retried.
void NavigationWorld::Steer(NavMeshAgent& agent) {
  if (agent.id_ < 0 || !agent.hasDestination_) return;
  if (!backend_->SetAgentDestination(agent.id_, agent.destination_)) {
    agent.hasDestination_ = false;
    return;
  }
  if (agent.stopped_ || agent.arrived_) backend_->StopAgent(agent.id_);
}

// `seconds` is the time this move covers, which for far agents can be several frames, so the turn
// is scaled by it: an angularSpeed_ of 120 over 0.05 seconds allows a turn of 6.
void NavigationWorld::Move(NavMeshAgent& agent, float seconds) {
  const NavAgentState state = backend_->AgentState(agent.id_);
  Transform& t = agent.GetTransform();
  if (agent.updatePosition_) {
    t.SetPosition(state.position);
    agent.placedAt_ = t.Position();
  }
  // Height is dropped so that an agent walking up a slope does not tilt.
  const Vector3 flat(state.velocity.x, 0, state.velocity.z);
  if (agent.updateRotation_ && glm::length(flat) > kTurnSpeedThreshold)
    t.SetRotation(
        math::RotateTowards(t.Rotation(), math::LookRotation(flat), agent.angularSpeed_ * seconds));
  const bool onPath = state.path == NavPathState::Valid || state.path == NavPathState::Partial;
  // Setting arrived_ makes this happen once and keeps OnSimulate from steering the agent on again.
  if (agent.hasDestination_ && onPath && !agent.stopped_ && !agent.arrived_ &&
      agent.stoppingDistance_ > 0 &&
      backend_->AgentRemainingDistance(agent.id_) <= agent.stoppingDistance_) {
    backend_->StopAgent(agent.id_);
    agent.arrived_ = true;
  }
}

// ---- obstacles ----

void NavigationWorld::Register(NavMeshObstacle& obstacle) {
  obstacle.navigation_ = this;
  obstacles_.Add(obstacle);
  obstacle.id_ = -1;
  if (HasNavMesh()) Place(obstacle);
}

void NavigationWorld::Unregister(NavMeshObstacle& obstacle) {
  Lift(obstacle);
  obstacles_.Remove(obstacle);
  obstacle.navigation_ = nullptr;
}

// Converts the obstacle to world units; absolute values keep mirrored scales and negative sizes
// positive. Only the yaw is handed over, so tilting the object can shift the centre but does not
// tilt the shape.
void NavigationWorld::Place(NavMeshObstacle& obstacle) {
  const Transform& t = obstacle.GetTransform();
  const Vector3 s = t.LossyScale();
  const Vector3 scale(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
  const Vector3 centre = t.TransformPoint(obstacle.center_);
  const float yaw = YawOf(t);
  if (obstacle.shape_ == NavMeshObstacle::Shape::Box) {
    const Vector3 half = glm::abs(obstacle.size_) * scale * 0.5f;
    obstacle.id_ = backend_->AddBoxObstacle(centre, half, yaw);
  } else {
    // A cylinder stays round, so the larger horizontal scale counts: radius 0.5 with scales 2 and
    // 3 gives 1.5.
    const float radius = std::fabs(obstacle.radius_) * std::max(scale.x, scale.z);
    const float height = std::fabs(obstacle.height_) * scale.y;
    obstacle.id_ =
        backend_->AddCylinderObstacle(centre - Vector3(0, height * 0.5f, 0), radius, height);
  }
  // Recorded even when the backend returns a negative id, so a refused obstacle is tried again
  // only after it moves, turns, is marked dirty or gets a new mesh.
  obstacle.placedAt_ = t.Position();
  obstacle.placedYaw_ = yaw;
  obstacle.dirty_ = false;
}

void NavigationWorld::Lift(NavMeshObstacle& obstacle) {
  if (obstacle.id_ >= 0) backend_->RemoveObstacle(obstacle.id_);
  obstacle.id_ = -1;
}

// ---- the frame ----

void NavigationWorld::OnSimulate(World& world) {
  if (!backend_->HasMesh()) return;
  const float seconds = world.GetTime().DeltaTime();

  for (NavMeshObstacle* o : obstacles_) {
    const Transform& t = o->GetTransform();
    // Measured from the last placement, not the last frame, so slow drift adds up: with a
    // threshold of 0.1, steps of 0.04 trigger on the third.
    const bool moved = math::Distance(t.Position(), o->placedAt_) > o->moveThreshold_ ||
                       std::fabs(math::DeltaAngle(YawOf(t), o->placedYaw_)) > 1.0f;
    if (o->dirty_ || moved) {
      Lift(*o);
      Place(*o);
    }
  }

  // Moved by hand: the agent goes where its object was put. (The crowd's own moves of the last
  // frame are listed too and pass.)
  agentMoves_.Take([this](TransformWatch& watch) {
    NavMeshAgent& a = static_cast<NavMeshAgent&>(watch);
    if (a.id_ >= 0 && a.updatePosition_ && a.GetTransform().Position() != a.placedAt_) {
      Lift(a);
      Place(a);
    }
  });
  if (!unplaced_.Empty() && !CrowdFull()) {
    // Place takes an agent that fits out of this list while the loop runs. That leaves an empty
    // slot and shifts nothing, hence the index and the null test.
    for (std::size_t i = 0; i < unplaced_.Extent(); ++i)
      if (NavMeshAgent* a = unplaced_[i]) Place(*a);
    unplaced_.CompactWhenSparse();
  }

  const bool changed = backend_->Update(seconds, settle_, moved_);
  settle_ = false;
  if (changed)
    for (NavMeshAgent* a : agents_)
      if (!a->stopped_ && !a->arrived_) Steer(*a);

  for (const NavAgentMove& move : moved_)
    if (NavMeshAgent* a = byId_[static_cast<std::size_t>(move.agent)]) Move(*a, move.seconds);
}

}  // namespace engine
