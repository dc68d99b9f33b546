#pragma once
// The long path searches of the crowd's agents. The crowd finds short paths at once, but queues
// the long ones and gives its queue a fixed, small number of search steps a frame: a few hundred
// agents told to cross the city would wait for minutes. The planner takes such agents over
// (waiting for the crowd's queue or in it), searches their paths with as many steps a frame as
// the waiting line needs to be through in about half a second (within a cap), and hands each path
// to its agent as the crowd itself would. Meanwhile the agent walks the start of the way the
// crowd found at once.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detour {

class PathPlanner {
 public:
  static constexpr int kDrainFrames = 30;            // a waiting line's wait, in frames
  static constexpr int kMinimumStepsPerFrame = 256;  // the crowd's own queue takes 100
  static constexpr int kMaximumStepsPerFrame = 8192;
  static constexpr int kStepsPerSearch = 256;  // a guess for sizing the frame's share

  PathPlanner();
  ~PathPlanner();
  PathPlanner(const PathPlanner&) = delete;
  PathPlanner& operator=(const PathPlanner&) = delete;

  bool Init(const dtNavMesh& mesh, int maxSearchNodes, int agents);
  void Clear();
  // The crowd grew (its agents keeping their places).
  void Resize(int agents) { agents_.resize(static_cast<std::size_t>(agents)); }

  // Takes over an agent waiting for the crowd's queue. It walks on along the path it has.
  void Claim(dtCrowdAgent& agent, int index);
  bool Planning(int index) const { return index >= 0 && index < Size() && agents_[index].planning; }
  // The agent got a new goal, stopped or left: its search is dropped.
  void Cancel(int index);
  std::size_t Waiting() const { return queue_.size() - head_; }

  // Searches for this frame's share and hands over the paths found.
  void Update(dtCrowd& crowd);

 private:
  struct AgentPlan {
    bool planning = false;
    std::uint32_t ticket = 0;  // tells this claim apart from earlier ones of the same slot
    dtPolyRef from = 0;        // where the agent's path ended when claimed
  };
  struct Claimed {
    int agent;
    std::uint32_t ticket;
  };

  int Size() const { return static_cast<int>(agents_.size()); }
  bool Current(const Claimed& c) const;
  bool Start(dtCrowd& crowd, const Claimed& claimed);
  void HandOver(dtCrowd& crowd, const Claimed& claimed);

  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  std::vector<AgentPlan> agents_;
  std::vector<Claimed> queue_;  // from head_ on, oldest first
  std::size_t head_ = 0;
  int stepsPerFrame_ = 0;   // set by the longest line since it was last empty
  bool searching_ = false;  // the query holds the search of queue_[head_]
  std::vector<dtPolyRef> found_;
};

}  // namespace engine::detour
