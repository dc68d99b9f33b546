/*
 * Converts between a transform's stored local values and its world pose, and keeps the parent
 * links. The setters write local values and call MarkDirty, which tells the watches and marks the
 * cached matrices from here down as out of date; LocalToWorldMatrix rebuilds them when next asked.
 * World setters go through the parent's pose first, and SetParent does the same with the pose it
 * saved before relinking.
 */
#include "engine/core/transform.h"

#include "engine/core/log.h"
#include "engine/core/object_model.h"
#include "engine/core/scene.h"

namespace engine {

Transform::~Transform() {
  // A watch may outlive the transform; clearing its pointer keeps StopWatching from touching the
  // dead watches_ list.
  for (TransformWatch* watch : watches_) watch->watched_ = nullptr;
}

void Transform::NotifyWatches() {
  for (TransformWatch* watch : watches_) watch->Changed();
}

void Transform::MarkDirty() {
  // Told before the dirty test, so a change made here is heard even when the matrix is already out
  // of date.
  NotifyWatches();
  if (dirty_) {
    // Children may still hold clean matrices computed from an older parent pose.
    for (Transform* c : children_)
      if (!c->dirty_) c->MarkDirty();
    return;
  }
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

const Matrix4& Transform::LocalToWorldMatrix() const {
  if (dirty_) {
    Matrix4 local = math::TRS(localPosition_, localRotation_, localScale_);
    // The parent is brought up to date by the same call, so a matrix is not built on a stale one.
    world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
  MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(glm::inverse(LocalToWorldMatrix()) * Vector4(p, 1.0f));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f));
}

// In Self space the step is rotated but not scaled: under a parent of scale 2, a step of 3 still
// moves 3 world units.
void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::World)
    SetPosition(Position() + delta);
  else
    SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion q = math::Euler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = math::AngleAxis(degrees, axis);
  // For example, 180 degrees about up at (1,0,0) takes a transform from (3,0,0) to (-1,0,0).
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 dir = worldPoint - Position();
  if (glm::length(dir) < math::kEpsilon) return;
  SetRotation(math::LookRotation(dir, up));
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

std::vector<Transform*>* Transform::SiblingList() {
  return parent_ ? &parent_->children_ : &owner_->scene_->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error(Log::Cat("Cannot make \"", owner_->Name(), "\" a child of its own descendant"));
    return;
  }
  // Read while parent_ is still the old parent, since all three are worked out through it.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();

  // SiblingList picks the list by parent_, so this leaves the old list before parent_ changes and
  // joins the new one after.
  std::erase(*SiblingList(), this);
  parent_ = parent;
  if (parent && &parent->owner_->GetScene() != owner_->scene_)
    ObjectModel::MoveToScene(*owner_, parent->owner_->GetScene());
  SiblingList()->push_back(this);

  if (worldPositionStays) {
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ =
        glm::normalize(parent ? glm::inverse(parent->Rotation()) * worldRot : worldRot);
    Vector3 ps = parent ? parent->LossyScale() : Vector3(1);
    // A world scale of 6 under a parent scale of 2 gives 3; a parent scale of 0 gives 0 instead of
    // a division by zero.
    localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                          ps.z != 0 ? worldScale.z / ps.z : 0);
  }
  MarkDirty();
  ObjectModel::NotifyParentChanged(*owner_);
  if (!owner_->IsDestroyPending()) ObjectModel::RefreshActivity(*owner_);
}

std::size_t Transform::GetSiblingIndex() const {
  auto* list = const_cast<Transform*>(this)->SiblingList();
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] == this) return i;
  return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  auto* list = SiblingList();
  std::erase(*list, this);
  // The index counts the siblings without this one: moving A to 1 in A, B, C gives B, A, C. The
  // clamp lets SetAsLastSibling pass the full size.
  if (index > list->size()) index = list->size();
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(SiblingList()->size()); }

// The first child with a matching name is followed with no way back, so a later namesake is not
// tried. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->owner_->Name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
