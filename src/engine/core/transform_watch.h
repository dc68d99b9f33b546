#pragma once
// How a service keeps something in step with transforms without looking at every one of them each
// frame (the physics world keeps its bodies and colliders on their objects this way). A
// TransformWatch hooks one transform; the first time the transform's world pose, scale, parent or
// its object's layer changes, by itself or through a transform above it, the watch is listed in
// its TransformChanges. The service takes the listed watches when it looks and finds out there
// what changed. A watch is listed once however often its transform changes until it is taken.

#include <cstddef>
#include <vector>

#include "engine/core/slot_list.h"

namespace engine {

class Transform;
class TransformChanges;

class TransformWatch {
 public:
  TransformWatch() = default;
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;
  ~TransformWatch() { StopWatching(); }

  // Starts listing changes of `transform` in `changes` (after stopping any earlier watch); the
  // transform's present state counts as seen.
  void StartWatching(Transform& transform, TransformChanges& changes);
  void StopWatching();
  // The transform watched, or null (none, or its object went).
  Transform* Watched() const { return watched_; }
  // Lists the watch as if its transform had changed: for a service whose view of the object
  // depends on more than the pose (a renderer's bounds on its mesh). Nothing while not watching.
  void Changed();

 private:
  friend class Transform;
  friend class TransformChanges;

  Transform* watched_ = nullptr;
  TransformChanges* changes_ = nullptr;
  std::size_t listedAt_ = kNoSlot;  // place in the changes' list while listed
};

class TransformChanges {
 public:
  TransformChanges() = default;
  TransformChanges(const TransformChanges&) = delete;
  TransformChanges& operator=(const TransformChanges&) = delete;
  // Every watch must have stopped first.
  ~TransformChanges() = default;

  bool Empty() const { return listed_.empty(); }

  // Hands every listed watch whose transform is still there to `visit`, once, and empties the
  // list. Each transform's pose is brought up to date before its visit, so that its next change
  // lists it again. Changes the visits cause are listed for the next call.
  template <class Visit>
  void Take(Visit&& visit) {
    taking_.swap(listed_);
    for (TransformWatch* watch : taking_)
      if (watch) {
        watch->listedAt_ = kNoSlot;
        if (watch->watched_) {
          Refresh(*watch->watched_);
          visit(*watch);
        }
      }
    taking_.clear();
  }

 private:
  friend class TransformWatch;
  static void Refresh(const Transform& transform);
  void Unlist(TransformWatch& watch);

  std::vector<TransformWatch*> listed_;  // null where a watch stopped while listed
  std::vector<TransformWatch*> taking_;
};

}  // namespace engine
