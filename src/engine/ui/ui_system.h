#pragma once
// The interface as a world service: every frame (at its start and again before drawing) it sizes
// and scales the screen canvases to the screen, laying out again what lies below a canvas whose
// size changed (elements lay themselves out when they change: see RectTransform), builds the
// canvases' triangles for the renderer, and answers the pointer's ray cast into the interface (the
// input layer asks it first on every press). Camera canvases are laid out in screen pixels like
// overlays and drawn right after their camera's picture.

#include <span>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/pointer_raycaster.h"
#include "engine/render/render_system.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

struct UiRaycastResult {
  Graphic* element = nullptr;
  Canvas* canvas = nullptr;  // the element's root canvas
  Vector3 worldPosition{0};
  float distance = 0;  // from the camera, for world canvases; 0 on screen canvases
};

class UiSystem : public Subsystem, public PointerRaycaster, public RenderContributor {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  // Every element under the screen point that takes taps, topmost first. Elements of screen
  // canvases come before those of world canvases; elements in a canvas group that does not block
  // raycasts are skipped.
  std::vector<UiRaycastResult> RaycastAll(const Vector2& screenPoint);
  // True when some element of a screen canvas (overlay or camera) is under the point.
  bool IsOverScreenInterface(const Vector2& screenPoint);

  // Fits every screen canvas to the screen now (done every frame anyway).
  void Layout();
  // Root canvases in drawing order.
  std::vector<Canvas*> RootCanvases() const;

  void OnInput(World& world) override;

  void RaycastPointer(const Vector2& screenPoint, std::vector<PointerHit>& hits) override;

  void PrepareFrame(RenderFrame& frame) override;
  void ContributeWorld(const Camera& camera, RenderFrame& frame, CameraPass& pass) override;
  void ContributeCameraScreen(const Camera& camera, RenderFrame& frame, CameraPass& pass) override;
  void ContributeOverlay(RenderFrame& frame) override;

 private:
  friend class Canvas;
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void ConnectRenderer();
  void LayoutCanvas(Canvas& canvas, const Rect& safe);
  struct CanvasDraws {
    Canvas* canvas = nullptr;
    std::vector<DrawItem> items;
    Vector3 centre{0};
  };
  void BuildCanvas(Canvas& canvas, RenderFrame& frame, CanvasDraws& out);
  // Refreshes roots_: the live root canvases in drawing order.
  const std::vector<Canvas*>& SortedRoots() const;
  std::span<const CanvasDraws> Built() const { return {built_.data(), builtCount_}; }

  World* world_;
  RenderSystem* renderer_ = nullptr;
  std::vector<Canvas*> canvases_;
  mutable std::vector<Canvas*> roots_;  // kept for its storage
  std::vector<CanvasDraws> built_;      // the first builtCount_ are this frame's
  std::size_t builtCount_ = 0;
  std::vector<UiVertex> scratch_;
};

// Installs the interface service and registers it as the input's first ray caster and as a
// contributor of the renderer (when those are installed).
UiSystem& InstallUi(World& world);

}  // namespace engine
