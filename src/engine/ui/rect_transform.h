#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle:
//   anchors      two points (AnchorMin, AnchorMax) in 0..1 of the parent rectangle;
//   pivot        the point (0..1 of the element) that the anchored position places and that
//                scale and rotation turn about;
//   anchored position  the pivot's offset from the anchor point (the anchors blended by the pivot);
//   size delta   the size beyond the anchors' span (the plain size when both anchors coincide).
// Local scale and rotation are the object's Transform's. The layout writes the pivot's place into
// the Transform's local x and y at once whenever something it depends on changes: a value of the
// element, the size or pivot of a rectangle above it (so a parent that changes size moves its
// children), its parent, the screen under a screen canvas. Nothing is laid out again while nothing
// changes. An element without a parent rectangle is sized by its size delta alone. Units are the
// canvas's: pixels divided by the canvas scale factor. Y points up.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class Canvas;

class RectTransform : public Component {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& v);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 OffsetMin() const;
  void SetOffsetMin(const Vector2& v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(const Vector2& v);
  // Sets the size along x (axis 0) or y (axis 1) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Anchors stretched over the whole parent, no offsets.
  void Stretch();

  // The rectangle in the element's own space: lower left at -pivot * size.
  engine::Rect GetRect() const;
  Vector2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }

  RectTransform* ParentRect() const;
  // The nearest canvas on this object or above it, and the root canvas of them.
  Canvas* GetCanvas() const;
  Canvas* RootCanvas() const;

  // Lower-left, upper-left, upper-right, lower-right, in world space (screen pixels for screen
  // canvases).
  void GetWorldCorners(Vector3 corners[4]) const;
  // The screen point as a point of the element's own space; false if the point's ray misses the
  // element's plane (world canvases seen edge-on, or no camera).
  bool ScreenPointToLocal(const Vector2& screenPoint, Vector2& local) const;
  bool ContainsScreenPoint(const Vector2& screenPoint) const;
  // Where the element's pivot is on the screen, and where a world point of the element's canvas
  // is.
  Vector2 ScreenPosition() const;
  Vector2 WorldToScreen(const Vector3& world) const;

  // Moves the element under another parent. With keepPlace it stays where it is on screen: its
  // anchors and pivot are kept and its anchored position (and the transform's scale and
  // rotation) change to match; without, its values stay and it is laid out in the new parent.
  void SetParent(RectTransform& parent, bool keepPlace);

  // Writes the pivot's place into the Transform. Done by the setters and by the layout.
  void ApplyLayout();

  void Awake() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  friend class Canvas;
  friend class UiSystem;
  // Root canvases on screens get their size from the screen; true if the size changed.
  bool SetRootSize(const Vector2& size);
  // The size of this element and of those below it may have changed: lays them out again.
  void Relayout();
  // Where the anchors put the pivot in the parent's space, before the anchored position.
  Vector2 AnchorReference(const RectTransform& parent) const;
  Camera* EventCamera() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};

  // The parent's rectangle, found again when the parent object or its components change.
  mutable RectTransform* parentRect_ = nullptr;
  mutable const GameObject* parentObject_ = nullptr;
  mutable std::uint64_t parentVersion_ = 0;
  // The size as last worked out, from sizeParent_'s size. Stale elements have stale elements
  // below them: a change marks the whole branch (Relayout), and working a size out needs the
  // parent's size first.
  mutable Vector2 size_{0};
  mutable const RectTransform* sizeParent_ = nullptr;
  mutable bool sizeStale_ = true;
};

}  // namespace engine
