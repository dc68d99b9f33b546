/*
 * Keeps a number inside a range and shows it by moving the anchors of a fill and a handle
 * rectangle. Value changes, including those from a new limit or from the pointer, go through Set,
 * which cleans the number, stores it, refreshes the anchors and raises the event last. Pointer
 * positions arrive there as a 0..1 share of the track's length.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::Clean(float v) const {
  // The limits are put in order first, so a range with min_ above max_ still clamps: with 10 and
  // 0, an input of 12 becomes 10.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = math::Clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
  min_ = v;
  // Fits the stored value to the new limit, which can raise OnValueChanged: 0.2 under a new
  // minimum of 0.5 becomes 0.5.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float cleaned = Clean(v);
  // Compared after cleaning, so dragging on past the end of the range raises nothing. Listeners
  // run when the value and the anchors are already up to date.
  const bool changed = cleaned != value_;
  value_ = cleaned;
  UpdateVisuals();
  if (changed && notify) OnValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
  // An empty range has no share to compute, so it counts as 0.
  if (max_ == min_) return 0;
  return math::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * math::Clamp01(v)); }

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_ = rect;
  UpdateVisuals();
}

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const bool vertical =
      direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed =
      direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  // The value moves the anchors on one axis while the other spans the parent. With t = 0.3 the
  // fill covers 0 to 0.3, or 0.7 to 1 when reversed.
  if (RectTransform* fill = fill_.Get()) {
    Vector2 min(0, 0), max(1, 1);
    if (reversed)
      min[axis] = 1 - t;
    else
      max[axis] = t;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handle_.Get()) {
    Vector2 min(0, 0), max(1, 1);
    min[axis] = max[axis] = reversed ? 1 - t : t;
    handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
  RectTransform* track = nullptr;
  if (RectTransform* h = handle_.Get()) track = h->ParentRect();
  if (!track)
    if (RectTransform* f = fill_.Get()) track = f->ParentRect();
  if (!track) track = GetComponent<RectTransform>();
  Vector2 local;
  if (!track || !track->ScreenPointToLocal(screenPoint, local)) return;
  const Rect r = track->GetRect();
  const bool vertical =
      direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed =
      direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const float span = vertical ? r.height : r.width;
  // A track without length would make the division below meaningless.
  if (span <= 0) return;
  // Measured from the rectangle's low edge, which need not be at local 0. With r.x = -50, a width
  // of 200 and local.x = 0, t is 0.25, or 0.75 when reversed. SetNormalizedValue clamps places
  // beyond the ends.
  float t = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
  if (reversed) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

RectTransform* Slider::FillRect() const { return fill_.Get(); }
RectTransform* Slider::HandleRect() const { return handle_.Get(); }

}  // namespace engine
