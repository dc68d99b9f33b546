/*
 * Lays an element out inside its parent's rectangle and converts points between screen, world and
 * the element's own space. Setters store a value and then call ApplyLayout, which moves just this
 * pivot, or Relayout, which also marks the size stale and goes on to the rectangles below. Size
 * and ParentRect fill caches on demand, so a size change that skips the stale mark leaves old
 * sizes in use. Under a screen space root canvas, world x and y are taken as pixels; under a world
 * canvas the conversions go through a camera.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {
// Meets the ray with the plane through the matrix's origin spanned by its x and y axes. Rays
// nearly parallel to the plane and planes behind the ray's start are misses, as is an element
// scaled to zero, which has no normal. The hit is written only on success.
bool RayHitsPlane(const Ray& ray, const Matrix4& m, Vector3& hit) {
  const Vector3 origin(m[3]);
  const Vector3 normal = glm::cross(Vector3(m[0]), Vector3(m[1]));
  const float denom = glm::dot(ray.direction, normal);
  if (std::fabs(denom) < 1e-9f) return false;
  const float t = glm::dot(origin - ray.origin, normal) / denom;
  if (t < 0) return false;
  hit = ray.GetPoint(t);
  return true;
}
}  // namespace

// The cached parent and size are left out because the copy may hang under another parent; it
// starts stale and works out its own.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_) {}

void RectTransform::SetAnchorMin(const Vector2& v) {
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}

void RectTransform::SetPivot(const Vector2& v) {
  pivot_ = v;
  Relayout();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  anchoredPosition_ = v;
  // Neither this element's size nor its children's local places depend on the anchored position,
  // so the branch below needs no new layout.
  ApplyLayout();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  sizeDelta_ = v;
  Relayout();
}

// With a size delta of 100, a pivot of 0.5 and an anchored position of 20, the two offsets are -30
// and 70.
Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }

Vector2 RectTransform::OffsetMax() const {
  return anchoredPosition_ + sizeDelta_ * (Vector2(1) - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  // The opposite corner is read before the values it comes from are overwritten. With offsets -30
  // and 70, setting the lower one to 10 gives a size delta of 60 and an anchored position of 40.
  const Vector2 max = OffsetMax();
  sizeDelta_ = max - v;
  anchoredPosition_ = v + sizeDelta_ * pivot_;
  Relayout();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 min = OffsetMin();
  sizeDelta_ = v - min;
  anchoredPosition_ = min + sizeDelta_ * pivot_;
  Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis < 0 || axis > 1) return;
  const RectTransform* parent = ParentRect();
  const float span = parent ? (anchorMax_[axis] - anchorMin_[axis]) * parent->Size()[axis] : 0;
  // The anchors already supply the span: in a parent 400 wide with anchors 0.25 and 0.75, asking
  // for 300 stores 100.
  sizeDelta_[axis] = size - span;
  Relayout();
}

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {0, 0};
  sizeDelta_ = {0, 0};
  Relayout();
}

// Only stores the values: the cached size is not marked stale here, so after a true result the
// caller must lay the branch out again.
bool RectTransform::SetRootSize(const Vector2& size) {
  if (sizeDelta_ == size && anchorMin_ == anchorMax_) return false;
  anchorMin_ = anchorMax_ = {0.5f, 0.5f};
  sizeDelta_ = size;
  return true;
}

// Looks at the direct parent only, so a plain object in between cuts the element off from
// rectangles higher up.
RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().Parent();
  if (!parent) return nullptr;
  const GameObject& object = parent->GetGameObject();
  // The version catches a rectangle added to or removed from the same parent object, which
  // comparing the object alone would miss.
  if (&object != parentObject_ || object.ComponentsVersion() != parentVersion_) {
    parentRect_ = object.GetComponent<RectTransform>();
    parentObject_ = &object;
    parentVersion_ = object.ComponentsVersion();
  }
  return parentRect_;
}

Vector2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  if (sizeStale_ || parent != sizeParent_) {
    // Asking the parent for its size refreshes stale sizes upwards first. Anchors 0 and 1 in a
    // parent 400 wide with a size delta of -20 give 380.
    size_ = parent ? (anchorMax_ - anchorMin_) * parent->Size() + sizeDelta_ : sizeDelta_;
    sizeParent_ = parent;
    sizeStale_ = false;
  }
  return size_;
}

Rect RectTransform::GetRect() const {
  const Vector2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Canvas* RectTransform::GetCanvas() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* root = nullptr;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
  return root;
}

Vector2 RectTransform::AnchorReference(const RectTransform& parent) const {
  const Rect pr = parent.GetRect();
  const Vector2 lo(pr.x, pr.y), size(pr.width, pr.height);
  const Vector2 a = lo + anchorMin_ * size, b = lo + anchorMax_ * size;
  // A parent 200 wide with a centred pivot runs from -100 to 100; anchors 0 and 1 with a pivot of
  // 0.25 give -50.
  return a + (b - a) * pivot_;
}

void RectTransform::SetParent(RectTransform& parent, bool keepPlace) {
  Transform& t = GetTransform();
  // The move lays the element out in its new parent at once (OnTransformParentChanged), by the
  // values it has: the place to keep is read before.
  const Vector3 world = t.Position();
  t.SetParent(&parent.GetTransform(), keepPlace);
  if (keepPlace) {
    const Vector3 local = parent.GetTransform().InverseTransformPoint(world);
    // Solves the layout formula backwards, so that the ApplyLayout below arrives at the same place
    // again.
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(parent);
  }
  ApplyLayout();
}

void RectTransform::ApplyLayout() {
  const RectTransform* parent = ParentRect();
  if (!parent) return;
  const Vector2 p = AnchorReference(*parent) + anchoredPosition_;
  Transform& t = GetTransform();
  const Vector3 current = t.LocalPosition();
  // Writes only on a real difference, to leave an unmoved transform untouched, and keeps z, which
  // the layout does not own.
  if (current.x != p.x || current.y != p.y) t.SetLocalPosition({p.x, p.y, current.z});
}

void RectTransform::Relayout() {
  // Marked before the children are visited, since they place and size themselves from this
  // element's size.
  sizeStale_ = true;
  ApplyLayout();
  for (Transform* child : GetTransform().Children())
    if (auto* r = child->GetGameObject().GetComponent<RectTransform>()) r->Relayout();
}

void RectTransform::Awake() {
  // Elements come alive parents first, each laying itself out; elements below that came alive
  // earlier were laid out without this rectangle.
  sizeStale_ = true;
  ApplyLayout();
  for (Transform* child : GetTransform().Children())
    if (auto* r = child->GetGameObject().GetComponent<RectTransform>(); r && r->HasAwoken())
      r->Relayout();
}

void RectTransform::OnDestroy() {
  // The elements below stay and lose this rectangle, unless they go with it.
  if (GetGameObject().IsDestroyPending()) return;
  for (Transform* child : GetTransform().Children())
    if (auto* r = child->GetGameObject().GetComponent<RectTransform>()) r->Relayout();
}

void RectTransform::OnTransformParentChanged() {
  // Called for every element of the moved branch, parents first.
  sizeStale_ = true;
  // Relayout would walk the branch again from every element, though each one gets its own call.
  ApplyLayout();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const Rect r = GetRect();
  const Matrix4& m = GetTransform().LocalToWorldMatrix();
  // FloatingJoystick::FollowPointer takes corners 0 and 1 as the left edge and 2 and 3 as the
  // right, so this order must hold.
  const Vector2 local[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = Vector3(m * Vector4(local[i], 0, 1));
}

Camera* RectTransform::EventCamera() const {
  Canvas* root = RootCanvas();
  // Null stands for a screen canvas or no canvas, but also for a world canvas when no camera is
  // found. ScreenPointToLocal tells these apart by checking the root canvas itself.
  if (!root || root->IsScreenSpace()) return nullptr;
  if (Camera* c = root->WorldCamera()) return c;
  return Camera::Main();
}

bool RectTransform::ScreenPointToLocal(const Vector2& screen, Vector2& local) const {
  const Matrix4& m = GetTransform().LocalToWorldMatrix();
  Ray ray;
  Canvas* root = RootCanvas();
  if (!root || root->IsScreenSpace()) {
    // Screen canvases live in pixel space: the ray runs straight into the screen.
    ray = {{screen.x, screen.y, -1e5f}, {0, 0, 1}};
  } else {
    Camera* camera = EventCamera();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(screen);
  }
  Vector3 hit;
  if (!RayHitsPlane(ray, m, hit)) return false;
  // The hit lies in the element's plane, so its own z is zero up to rounding and can be dropped.
  const Vector4 p = glm::inverse(m) * Vector4(hit, 1);
  local = {p.x, p.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
  Vector2 local;
  return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

Vector2 RectTransform::WorldToScreen(const Vector3& world) const {
  if (Camera* camera = EventCamera()) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

Vector2 RectTransform::ScreenPosition() const { return WorldToScreen(GetTransform().Position()); }

}  // namespace engine
