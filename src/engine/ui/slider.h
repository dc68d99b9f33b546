#pragma once
// A slider from MinValue to MaxValue (0..1 by default). Pressing it or dragging over it sets the
// value from the pointer's place along the slider's track (the handle's parent rectangle, else the
// fill's parent, else the slider's own); the fill rectangle's anchors cover the value and the
// handle sits at it.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Slider() = default;
  Slider(const Slider&) = default;

  Event<float> OnValueChanged;

  float MinValue() const { return min_; }
  void SetMinValue(float v);
  float MaxValue() const { return max_; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  float Value() const { return value_; }
  // Clamped (and rounded for whole numbers); raises OnValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float v);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d);

  RectTransform* FillRect() const;
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const;
  void SetHandleRect(RectTransform* rect);

  void Awake() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const Vector2& screenPoint);
  float Clean(float v) const;

  Handle<RectTransform> fill_;
  Handle<RectTransform> handle_;
  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
