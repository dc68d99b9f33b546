#pragma once
// Position, rotation and scale of a game object, its parent and its ordered children.
// A child's world rotation is parent x local (parent first). Services that follow transforms hear
// of their changes through TransformWatch (transform_watch.h).

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform_watch.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *owner_; }

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

  // A root's pose is its local pose; only a child needs its matrix built.
  Vector3 Position() const { return parent_ ? Vector3(LocalToWorldMatrix()[3]) : localPosition_; }
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
  }
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  // World scale as the product of the local scales up the chain (exact without skewing rotations).
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * math::kForward; }
  Vector3 Right() const { return Rotation() * math::kRight; }
  Vector3 Up() const { return Rotation() * math::kUp; }
  void SetForward(const Vector3& forward) { SetRotation(math::LookRotation(forward)); }

  const Matrix4& LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& up = math::kUp);

  Transform* Parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays is true, otherwise keeps the local values.
  // A child moved under a parent of another scene moves to that scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  std::size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(std::size_t index) const { return *children_.at(index); }
  const std::vector<Transform*>& Children() const { return children_; }
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class ObjectModel;
  friend class TransformWatch;
  void MarkDirty();
  void NotifyWatches();
  std::vector<Transform*>* SiblingList();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  mutable Matrix4 world_{1};
  mutable bool dirty_ = true;
  std::vector<TransformWatch*> watches_;
};

}  // namespace engine
