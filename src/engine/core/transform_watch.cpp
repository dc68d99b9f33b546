#include "engine/core/transform_watch.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

void TransformWatch::StartWatching(Transform& transform, TransformChanges& changes) {
  StopWatching();
  watched_ = &transform;
  changes_ = &changes;
  transform.watches_.push_back(this);
  // A transform left out of date would not hear a change that stops at a parent already out of
  // date, so the watch starts from an up-to-date pose.
  TransformChanges::Refresh(transform);
}

void TransformWatch::StopWatching() {
  if (watched_) std::erase(watched_->watches_, this);
  watched_ = nullptr;
  if (changes_) changes_->Unlist(*this);
  changes_ = nullptr;
}

void TransformWatch::Changed() {
  if (!changes_ || listedAt_ != kNoSlot) return;
  listedAt_ = changes_->listed_.size();
  changes_->listed_.push_back(this);
}

void TransformChanges::Refresh(const Transform& transform) {
  // Only a change that comes down from a parent can pass an out-of-date transform by.
  if (transform.Parent()) transform.LocalToWorldMatrix();
}

void TransformChanges::Unlist(TransformWatch& watch) {
  const std::size_t at = watch.listedAt_;
  if (at == kNoSlot) return;
  watch.listedAt_ = kNoSlot;
  // Not yet visited by a Take under way, or listed for the next one.
  if (at < taking_.size() && taking_[at] == &watch)
    taking_[at] = nullptr;
  else if (at < listed_.size() && listed_[at] == &watch)
    listed_[at] = nullptr;
}

}  // namespace engine
