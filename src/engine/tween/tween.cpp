/*
 * Handles are thin front ends over a shared core: each call checks for an empty handle, then reads
 * or changes the core's fields. Options only store settings, which the core uses when it starts or
 * moves. Killing sets a flag rather than freeing anything, so other handles to the same tween see
 * it as inactive. Sequence calls unwrap the given handle and pass its core to the sequence core,
 * which takes care of the layout.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_core.h"

namespace engine {

// ---- control ----

bool TweenHandle::IsActive() const { return core_ && core_->Active(); }

bool TweenHandle::IsPlaying() const {
  if (!IsActive()) return false;
  // Pausing a sequence sets the flag on the sequence alone, so a tween inside it has to look at
  // each level above.
  for (const detail::TweenCore* c = core_.get(); c; c = c->parent)
    if (c->paused) return false;
  return true;
}

void TweenHandle::Kill(bool complete) {
  if (!core_) return;
  // Inside a sequence the request to complete is dropped and the tween only stops.
  if (complete && !core_->parent) core_->Complete();
  core_->dead = true;
}

void TweenHandle::Complete() {
  if (core_) core_->Complete();
}

void TweenHandle::Pause() {
  if (core_) core_->paused = true;
}

void TweenHandle::Play() {
  if (core_) core_->paused = false;
}

float TweenHandle::Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.0f; }

float TweenHandle::Duration() const { return core_ ? core_->duration : 0.0f; }

// ---- options ----

void TweenHandle::SetDelayImpl(float seconds) {
  // Negative delays become 0, so a tween cannot start part of the way through.
  if (core_) core_->delay = seconds > 0 ? seconds : 0;
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) {
  if (!core_) return;
  // Any negative count means endless, not just -1.
  core_->loops = loops < 0 ? kInfiniteLoops : loops;
  core_->loopType = type;
}

void TweenHandle::SetEaseImpl(Ease ease) {
  if (!core_) return;
  core_->ease = ease;
  // A curve takes precedence over the named ease, so an old one must go or the new ease would have
  // no effect.
  core_->curve.reset();
}

void TweenHandle::SetCurveImpl(const AnimationCurve& curve) {
  if (core_ && !curve.Empty()) core_->curve = std::make_unique<AnimationCurve>(curve);
}

void TweenHandle::SetRelativeImpl(bool relative) {
  if (core_) core_->relative = relative;
}

void TweenHandle::SetSpeedBasedImpl(bool speedBased) {
  if (core_) core_->speedBased = speedBased;
}

void TweenHandle::SetUnscaledImpl(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
}

void TweenHandle::SetTargetImpl(const Object& target) {
  // Only the id is kept, so the tween does not hold the object in memory.
  if (core_) core_->target = target.Id();
}

void TweenHandle::OnStartImpl(std::function<void()> callback) {
  if (core_) core_->onStart = std::move(callback);
}

void TweenHandle::OnUpdateImpl(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
}

void TweenHandle::OnCompleteImpl(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
}

// ---- values ----

template <TweenValue T>
ValueTween<T>& ValueTween<T>::From(const T& value) {
  // The cast is unchecked: a ValueTween must hold a ValueCore of the same type.
  if (auto* core = static_cast<detail::ValueCore<T>*>(this->core_.get())) core->SetFrom(value);
  return *this;
}

// The header declares these instances extern, and From is defined only here, so a new value type
// needs a line in both places.
template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Vector4>;
template class ValueTween<Color>;
template class ValueTween<Quaternion>;

// ---- sequences ----

namespace {
// Also unchecked: a Sequence handle must hold a SequenceCore. An empty handle gives null, which
// the callers test.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
  return static_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
  // The -1 stands in for a start time. Insert raises negative times to 0, so no caller can pass it
  // by accident.
  if (auto* s = AsSequence(core_)) s->Add(detail::HandleAccess::Core(tween), -1, false);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (auto* s = AsSequence(core_)) s->Add(detail::HandleAccess::Core(tween), 0, true);
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& tween) {
  if (auto* s = AsSequence(core_))
    s->Add(detail::HandleAccess::Core(tween), std::max(0.0f, at), false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = AsSequence(core_)) s->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* s = AsSequence(core_)) s->AddCallback(std::move(callback), -1, false);
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (auto* s = AsSequence(core_)) s->AddCallback(std::move(callback), std::max(0.0f, at), false);
  return *this;
}

}  // namespace engine
