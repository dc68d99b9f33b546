#include "engine/backends/detour/path_planner.h"

#include <DetourCommon.h>

#include <algorithm>

namespace engine::detour {
namespace {

// The crowd's corridors hold this many polygons.
constexpr int kCorridorPolygons = 256;

}  // namespace

PathPlanner::PathPlanner() : query_(nullptr, dtFreeNavMeshQuery) {}

PathPlanner::~PathPlanner() = default;

bool PathPlanner::Init(const dtNavMesh& mesh, int maxSearchNodes, int agents) {
  Clear();
  query_.reset(dtAllocNavMeshQuery());
  if (!query_ || dtStatusFailed(query_->init(&mesh, maxSearchNodes))) {
    query_.reset();
    return false;
  }
  agents_.assign(static_cast<std::size_t>(agents), {});
  found_.resize(kCorridorPolygons * 2);
  return true;
}

void PathPlanner::Clear() {
  query_.reset();
  agents_.clear();
  queue_.clear();
  head_ = 0;
  searching_ = false;
}

void PathPlanner::Claim(dtCrowdAgent& agent, int index) {
  if (!query_ || index < 0 || index >= Size()) return;
  AgentPlan& plan = agents_[static_cast<std::size_t>(index)];
  ++plan.ticket;
  plan.planning = true;
  plan.from = agent.corridor.getLastPoly();
  // Out of the crowd's queue; the crowd steers it along the path it has meanwhile.
  agent.targetState = DT_CROWDAGENT_TARGET_VALID;
  agent.targetReplanTime = 0;
  queue_.push_back({index, plan.ticket});
}

void PathPlanner::Cancel(int index) {
  if (index < 0 || index >= Size()) return;
  AgentPlan& plan = agents_[static_cast<std::size_t>(index)];
  plan.planning = false;
  ++plan.ticket;
}

bool PathPlanner::Current(const Claimed& c) const {
  const AgentPlan& plan = agents_[static_cast<std::size_t>(c.agent)];
  return plan.planning && plan.ticket == c.ticket;
}

void PathPlanner::Update(dtCrowd& crowd) {
  if (Waiting() == 0) {
    stepsPerFrame_ = 0;
    return;
  }
  // The share stays as large as the longest line asked for, so that the line shortens steadily
  // rather than ever more slowly.
  const int wanted = static_cast<int>(Waiting()) * kStepsPerSearch / kDrainFrames;
  stepsPerFrame_ =
      std::clamp(std::max(stepsPerFrame_, wanted), kMinimumStepsPerFrame, kMaximumStepsPerFrame);
  int budget = stepsPerFrame_;
  while (budget > 0 && head_ < queue_.size()) {
    const Claimed claimed = queue_[head_];
    if (!Current(claimed)) {
      searching_ = false;
      ++head_;
      continue;
    }
    if (!searching_ && !Start(crowd, claimed)) {
      Cancel(claimed.agent);
      ++head_;
      continue;
    }
    searching_ = true;
    int done = 0;
    const dtStatus status = query_->updateSlicedFindPath(budget, &done);
    budget -= std::max(done, 1);
    if (dtStatusInProgress(status)) break;  // goes on next frame
    searching_ = false;
    ++head_;
    if (dtStatusSucceed(status)) HandOver(crowd, claimed);
    agents_[static_cast<std::size_t>(claimed.agent)].planning = false;
  }
  if (head_ == queue_.size()) {
    queue_.clear();
    head_ = 0;
  } else if (head_ * 2 > queue_.size()) {
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
}

bool PathPlanner::Start(dtCrowd& crowd, const Claimed& claimed) {
  const dtCrowdAgent& agent = *crowd.getAgent(claimed.agent);
  const AgentPlan& plan = agents_[static_cast<std::size_t>(claimed.agent)];
  if (!agent.active || agent.targetState != DT_CROWDAGENT_TARGET_VALID || !agent.targetRef ||
      agent.corridor.getLastPoly() != plan.from)
    return false;
  return !dtStatusFailed(query_->initSlicedFindPath(plan.from, agent.targetRef,
                                                    agent.corridor.getTarget(), agent.targetPos,
                                                    crowd.getFilter(agent.params.queryFilterType)));
}

void PathPlanner::HandOver(dtCrowd& crowd, const Claimed& claimed) {
  dtCrowdAgent& agent = *crowd.getEditableAgent(claimed.agent);
  const AgentPlan& plan = agents_[static_cast<std::size_t>(claimed.agent)];
  // Gone another way meanwhile (a new goal, a replanned path): the crowd carries on with that.
  if (!agent.active || agent.targetState != DT_CROWDAGENT_TARGET_VALID ||
      agent.corridor.getLastPoly() != plan.from)
    return;
  // The path walked so far, then the one found (which starts where the other ends).
  const int walked = agent.corridor.getPathCount() - 1;
  std::copy_n(agent.corridor.getPath(), walked, found_.begin());
  int count = 0;
  if (dtStatusFailed(query_->finalizeSlicedFindPath(found_.data() + walked, &count,
                                                    kCorridorPolygons - walked)) ||
      count == 0)
    return;
  count += walked;
  // Steps forth and straight back again are left out.
  for (int j = 1; j + 1 < count; ++j)
    if (found_[static_cast<std::size_t>(j - 1)] == found_[static_cast<std::size_t>(j + 1)]) {
      std::copy(found_.begin() + j + 1, found_.begin() + count, found_.begin() + j - 1);
      count -= 2;
      j = std::max(j - 2, 0);
    }
  float end[3];
  dtVcopy(end, agent.targetPos);
  const dtPolyRef last = found_[static_cast<std::size_t>(count - 1)];
  agent.partial = last != agent.targetRef;
  // A path that stops short ends in its last polygon, nearest the goal.
  if (agent.partial &&
      dtStatusFailed(query_->closestPointOnPoly(last, agent.targetPos, end, nullptr)))
    return;
  agent.corridor.setCorridor(end, found_.data(), count);
  agent.boundary.reset();
  agent.targetReplanTime = 0;
}

}  // namespace engine::detour
