/*
 * Holds an obstacle's shape and registers it with the navigation service while enabled. The
 * setters don't touch the mesh: they only raise dirty_, which the service can read as a friend, so
 * several changes in a row leave one flag to act on.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/core/world.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

// Registration and obstacle id are not copied, so the copy never removes the original's cut; its
// dirty_ starts out true.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Component(other),
      shape_(other.shape_),
      center_(other.center_),
      size_(other.size_),
      radius_(other.radius_),
      height_(other.height_),
      moveThreshold_(other.moveThreshold_) {}

NavMeshObstacle::~NavMeshObstacle() {
  if (navigation_) navigation_->Unregister(*this);
}

void NavMeshObstacle::OnEnable() {
  if (World* world = GetWorld())
    if (auto* navigation = world->Get<NavigationWorld>()) navigation->Register(*this);
}

void NavMeshObstacle::OnDisable() {
  if (navigation_) navigation_->Unregister(*this);
}

void NavMeshObstacle::Changed() { dirty_ = true; }

void NavMeshObstacle::SetShape(Shape shape) {
  shape_ = shape;
  Changed();
}

void NavMeshObstacle::SetCenter(const Vector3& center) {
  center_ = center;
  Changed();
}

void NavMeshObstacle::SetSize(const Vector3& size) {
  size_ = size;
  Changed();
}

void NavMeshObstacle::SetRadius(float radius) {
  radius_ = radius;
  Changed();
}

void NavMeshObstacle::SetHeight(float height) {
  height_ = height;
  Changed();
}

}  // namespace engine
