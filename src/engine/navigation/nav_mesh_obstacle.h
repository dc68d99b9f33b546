#pragma once
// A removable obstacle: while enabled it cuts its shape (widened by the agents' radius) out of the
// navigation mesh; disabling or destroying it opens the ground again. Moving it farther than the
// carving threshold cuts it anew at its new place.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/slot_list.h"
#include "engine/navigation/navigation_backend.h"

namespace engine {

class NavigationWorld;

class NavMeshObstacle final : public Component {
 public:
  enum class Shape { Box, Capsule };

  NavMeshObstacle() = default;
  NavMeshObstacle(const NavMeshObstacle& other);
  ~NavMeshObstacle() override;

  Shape GetShape() const { return shape_; }
  void SetShape(Shape shape);
  // In the object's own (scaled) space.
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);
  Vector3 Size() const { return size_; }  // box
  void SetSize(const Vector3& size);
  float Radius() const { return radius_; }  // capsule, standing upright
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  float CarvingMoveThreshold() const { return moveThreshold_; }
  void SetCarvingMoveThreshold(float distance) { moveThreshold_ = distance; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  void Changed();

  Shape shape_ = Shape::Box;
  Vector3 center_{0};
  Vector3 size_{1};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float moveThreshold_ = 0.1f;

  // Kept by the navigation world while enabled.
  NavigationWorld* navigation_ = nullptr;
  std::size_t slot_ = kNoSlot;
  NavObstacleId id_ = -1;
  Vector3 placedAt_{0};
  float placedYaw_ = 0;
  bool dirty_ = true;
};

}  // namespace engine
