#pragma once
// The crowd's level of detail (NavCrowdDetail): which agents get the full treatment this frame,
// and the crowd settings that go with either treatment.

#include <DetourCrowd.h>

#include <vector>

#include "engine/navigation/navigation_backend.h"

namespace engine::detour {

class CrowdDetail {
 public:
  static constexpr int kMaxFarInterval = 16;

  struct Candidate {
    float rank;  // lower ranks first
    int agent;
  };

  void Set(const NavCrowdDetail& detail);
  const NavCrowdDetail& Get() const { return detail_; }
  int FarInterval() const { return detail_.farInterval; }

  // Whether an agent at `position` is in reach of the full treatment (a little farther out for
  // one that has it already, so that one walking along the edge does not switch at every step),
  // and its rank: nearer the focus, or without one nearer the camera, ranks first.
  bool InReach(const float* position, bool full, float& rank) const;
  // Orders the candidates so that those that get the full treatment come first (at most
  // maxFullAgents of them, best ranked) and says how many they are.
  std::size_t Choose(std::vector<Candidate>& candidates) const;

  // The crowd settings of an agent with the full treatment or without, steered as it asks.
  static void Apply(bool full, NavSteering steering, dtCrowdAgentParams& params);

 private:
  NavCrowdDetail detail_;
};

}  // namespace engine::detour
