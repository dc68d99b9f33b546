#include "engine/backends/detour/crowd_detail.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::detour {
namespace {

constexpr float kHysteresis = 1.1f;  // how much farther out the full treatment is kept
constexpr float kViewMargin = 1.1f;  // in clip space: just off the screen still counts as in view

}  // namespace

void CrowdDetail::Set(const NavCrowdDetail& detail) {
  detail_ = detail;
  detail_.farInterval = std::clamp(detail.farInterval, 1, kMaxFarInterval);
  detail_.maxFullAgents = std::max(detail.maxFullAgents, 0);
}

bool CrowdDetail::InReach(const float* position, bool full, float& rank) const {
  rank = 0;
  if (!detail_.hasFocus && !detail_.hasView) return true;
  const float reach = full ? kHysteresis : 1.0f;
  bool inReach = false;
  if (detail_.hasFocus) {
    const float distance = std::sqrt(dtVdist2DSqr(position, &detail_.focus.x));
    rank = distance / reach;
    inReach = distance <= detail_.focusRadius * reach;
  }
  if (detail_.hasView) {
    const Vector4 clip = detail_.viewProjection * Vector4(position[0], position[1], position[2], 1);
    const float w = clip.w * kViewMargin * reach;
    const bool inView = clip.w > 0 && std::fabs(clip.x) <= w && std::fabs(clip.y) <= w;
    if (!detail_.hasFocus) rank = clip.w / reach;
    inReach = inReach || inView;
  }
  return inReach;
}

std::size_t CrowdDetail::Choose(std::vector<Candidate>& candidates) const {
  if (!detail_.hasFocus && !detail_.hasView) return candidates.size();
  const auto chosen = std::min(candidates.size(), static_cast<std::size_t>(detail_.maxFullAgents));
  if (chosen < candidates.size())
    std::nth_element(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(chosen),
                     candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
  return chosen;
}

void CrowdDetail::Apply(bool full, NavSteering steering, dtCrowdAgentParams& params) {
  if (full && steering == NavSteering::Avoiding) {
    params.collisionQueryRange = std::max(params.radius * 12.0f, 1.0f);
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                         DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  } else {
    // Far from the action keeping apart is enough, and nobody sees the path taken; a direct
    // agent near it asks for no more.
    params.collisionQueryRange = std::max(params.radius * 4.0f, 0.5f);
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
  }
}

}  // namespace engine::detour
