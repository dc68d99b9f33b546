#pragma once
// Colliders give an object a shape in the physics world. A collider belongs to the nearest
// enabled Rigidbody at or above its object; without one it is static. A trigger collider never
// pushes anything and reports overlaps instead of collisions. Enabling or disabling the component
// (or its object) adds or removes the shape; so does destroying it.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/mesh.h"
#include "engine/core/slot_list.h"
#include "engine/core/transform_watch.h"
#include "engine/physics/physics_backend.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

// The physics world hears through the collider's transform watch when the object moves, scales,
// changes its parent or its layer.
class Collider : public Component, private TransformWatch {
 public:
  Collider() = default;
  // Copies the settings; the copy joins the physics world on its own.
  Collider(const Collider& other);
  ~Collider() override;

  bool IsTrigger() const { return trigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape in the object's own (scaled) space.
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);

  // The body this collider moves with, or nullptr for a static collider (or one not yet placed in
  // a physics world).
  Rigidbody* AttachedRigidbody() const { return body_; }

  // The collider's surface in world space, front faces wound clockwise as in Mesh. Round shapes
  // come out as low-poly approximations.
  virtual void AppendWorldTriangles(std::vector<Vector3>& vertices,
                                    std::vector<std::uint32_t>& indices) const;
  // World-space box around the collider.
  Bounds GetBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape in the collider's own frame (centre not applied) with `scale` (the object's world
  // scale) applied; false when there is nothing to collide with, such as an empty mesh.
  virtual bool MakeShape(const Vector3& scale, PhysicsShape& shape) const = 0;
  // Bumped whenever the geometry behind the shape changes. A collider whose geometry can change
  // without its knowing (a mesh edited in place) says so, and the physics world looks at its
  // version at every step.
  virtual std::uint64_t GeometryVersion() const { return 0; }
  virtual bool GeometryChangesByItself() const { return false; }
  void MarkShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  bool trigger_ = false;
  Vector3 center_{0};

  // Kept by the physics world while the collider is enabled.
  PhysicsWorld* physics_ = nullptr;
  std::size_t slot_ = kNoSlot;
  std::size_t geometrySlot_ = kNoSlot;  // among the colliders whose geometry changes by itself
  Rigidbody* body_ = nullptr;
  PhysicsActorId actor_{};         // own actor: static colliders and triggers
  int shapeIndex_ = -1;            // place among the body's shapes
  std::vector<Transform*> chain_;  // own transform up to the root, as last resolved
  bool needsResolve_ = true;
  bool shapeDirty_ = true;
  Vector3 scale_{1};
  std::uint64_t geometryVersion_ = 0;
  Vector3 localPosition_{0};  // pose relative to the body's object
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 worldPosition_{0};  // pose of an own actor
  Quaternion worldRotation_{1, 0, 0, 0};
  int layer_ = 0;
  int touching_ = 0;  // pairs the contact tracker holds for this collider
};

class BoxCollider final : public Collider {
 public:
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& size);

 protected:
  bool MakeShape(const Vector3& scale, PhysicsShape& shape) const override;

 private:
  Vector3 size_{1};
};

class SphereCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  bool MakeShape(const Vector3& scale, PhysicsShape& shape) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  // Full height, caps included; a height below the diameter makes a sphere.
  float Height() const { return height_; }
  void SetHeight(float height);
  Axis Direction() const { return direction_; }
  void SetDirection(Axis axis);

 protected:
  bool MakeShape(const Vector3& scale, PhysicsShape& shape) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

// The convex hull of a mesh's positions. Changing the mesh through its methods (or MarkChanged)
// rebuilds the hull at the next physics step.
class MeshCollider final : public Collider {
 public:
  const MeshPtr& SharedMesh() const { return mesh_; }
  void SetSharedMesh(MeshPtr mesh);
  // The corners of the hull the physics world collides with, in the mesh's own space (all the
  // mesh's distinct points when they enclose no volume; none without a mesh).
  std::vector<Vector3> HullCorners() const;

  void AppendWorldTriangles(std::vector<Vector3>& vertices,
                            std::vector<std::uint32_t>& indices) const override;

 protected:
  bool MakeShape(const Vector3& scale, PhysicsShape& shape) const override;
  std::uint64_t GeometryVersion() const override { return mesh_ ? mesh_->Version() : 0; }
  bool GeometryChangesByItself() const override { return true; }

 private:
  MeshPtr mesh_;
};

}  // namespace engine
