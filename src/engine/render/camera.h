#pragma once
// A camera: perspective (vertical field of view in degrees) or orthographic (half the view height
// in world units), looking along its object's +Z. Cameras draw in ascending Depth; each clears as
// its flags say and draws the layers of its culling mask. Screen points are pixels from the lower
// left corner of the window; their z is the distance in front of the camera.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/render/render_frame.h"

namespace engine {

class RenderSystem;

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool v) { orthographic_ = v; }
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = math::Clamp(degrees, 1e-3f, 179.0f); }
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  LayerMask CullingMask() const { return cullingMask_; }
  void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // The part of the screen it draws into, 0..1 on both axes.
  engine::Rect ViewportRect() const { return viewport_; }
  void SetViewportRect(const engine::Rect& r) { viewport_ = r; }
  // Whether the camera also renders the depth of its opaque geometry into a texture, which the
  // see-through surfaces it draws read for soft edges (material "_SoftEdge"). The texture is only
  // made in frames where such a surface is drawn.
  bool RendersDepthTexture() const { return depthTexture_; }
  void SetRendersDepthTexture(bool on) { depthTexture_ = on; }

  engine::Rect PixelRect() const;
  int PixelWidth() const { return static_cast<int>(PixelRect().width); }
  int PixelHeight() const { return static_cast<int>(PixelRect().height); }
  float Aspect() const;

  Matrix4 WorldToCameraMatrix() const;
  Matrix4 ProjectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // x, y on the screen, z the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ViewportPointToRay(const Vector2& viewport) const;

  // The first enabled camera tagged "MainCamera" of the current world, or null.
  static Camera* Main();
  // Every enabled camera of the current world, in drawing order.
  static std::vector<Camera*> AllCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  Vector3 ViewportFromScreen(const Vector3& screen) const;

  bool orthographic_ = false;
  float fieldOfView_ = 60;
  float orthographicSize_ = 5;
  float near_ = 0.3f;
  float far_ = 1000;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color background_{0.19f, 0.3f, 0.47f, 1};
  LayerMask cullingMask_ = LayerMask::Everything();
  float depth_ = 0;
  engine::Rect viewport_{0, 0, 1, 1};
  bool depthTexture_ = false;
  RenderSystem* registeredWith_ = nullptr;
};

}  // namespace engine
