/*
 * Converts points between world, viewport (0 to 1 across the camera's rectangle) and screen
 * pixels, and builds the matrices for it. Screen conversions go through viewport space, and rays
 * are built from ViewportToWorldPoint. In these points z is the distance along the camera's
 * forward axis, not a depth-buffer value. An enabled camera registers with the render system,
 * which AllCameras and Main ask first.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace engine {

// registeredWith_ is not copied, so the copy has to register through its own OnEnable.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographic_(other.orthographic_),
      fieldOfView_(other.fieldOfView_),
      orthographicSize_(other.orthographicSize_),
      near_(other.near_),
      far_(other.far_),
      clearFlags_(other.clearFlags_),
      background_(other.background_),
      cullingMask_(other.cullingMask_),
      depth_(other.depth_),
      viewport_(other.viewport_),
      depthTexture_(other.depthTexture_) {}

Camera::~Camera() {
  if (registeredWith_) registeredWith_->Unregister(*this);
}

void Camera::OnEnable() {
  if (World* w = GetWorld())
    if (RenderSystem* rs = w->Get<RenderSystem>()) rs->Register(*this);
}

void Camera::OnDisable() {
  if (registeredWith_) registeredWith_->Unregister(*this);
}

Rect Camera::PixelRect() const {
  const Vector2 screen = Screen::Size(GetWorld());
  return {viewport_.x * screen.x, viewport_.y * screen.y, viewport_.width * screen.x,
          viewport_.height * screen.y};
}

float Camera::Aspect() const {
  const Rect r = PixelRect();
  // An empty rectangle answers 1, which avoids a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Built with a scale of 1, so scaling the camera's object does not distort the view.
  return glm::inverse(math::TRS(t.Position(), t.Rotation(), Vector3(1)));
}

Matrix4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic_) {
    // orthographicSize_ is half the visible height: size 5 with aspect 1.6 shows 16 by 10 units.
    const float h = orthographicSize_, w = orthographicSize_ * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(fieldOfView_ * math::kDeg2Rad, aspect, near_, far_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1);
  const Vector4 clip = ProjectionMatrix() * view;
  const float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Rect r = PixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportFromScreen(const Vector3& screen) const {
  const Rect r = PixelRect();
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0,
          r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1, z = viewport.z;
  const float aspect = Aspect();
  Vector3 local;
  if (orthographic_) {
    local = {nx * orthographicSize_ * aspect, ny * orthographicSize_, z};
  } else {
    // Half the view's height at distance 1. With a 90 degree field of view t is 1, so viewport {1,
    // 0.5, 10} at aspect 2 becomes local {20, 0, 10}.
    const float t = std::tan(fieldOfView_ * math::kDeg2Rad * 0.5f);
    local = {nx * z * t * aspect, ny * z * t, z};
  }
  const Transform& tr = GetTransform();
  return tr.Position() + tr.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ViewportFromScreen(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
  const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  Vector3 direction;
  if (orthographic_) {
    direction = GetTransform().Forward();
  } else {
    // Two points at the same viewport position but different depths lie on one line through the
    // eye, so their difference is the ray's direction.
    direction = ViewportToWorldPoint({viewport.x, viewport.y, near_ + 1}) - nearPoint;
  }
  return {nearPoint, math::Normalized(direction)};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector3 v = ViewportFromScreen({screen.x, screen.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

std::vector<Camera*> Camera::AllCameras() {
  World* world = World::Current();
  if (!world) return {};
  if (RenderSystem* rs = world->Get<RenderSystem>()) return rs->Cameras();
  std::vector<Camera*> all = world->FindObjectsOfType<Camera>();
  // Without a render system the list is built here: inactive cameras are dropped and the rest go
  // by rising depth, ties keeping their found order.
  std::erase_if(all, [](Camera* c) { return !c->IsActiveAndEnabled(); });
  std::stable_sort(all.begin(), all.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  return all;
}

// The first tagged camera in AllCameras() order wins; null when there is no current world or no
// such camera.
Camera* Camera::Main() {
  for (Camera* c : AllCameras())
    if (c->CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

}  // namespace engine
