#pragma once
// A canvas is the root of a tree of interface elements (objects with a RectTransform). Screen
// canvases are laid out in screen pixels: the system places the root at the centre of the screen,
// sizes it to the screen divided by ScaleFactor and scales it by ScaleFactor, so an element's world
// position is its screen position. Overlay canvases are drawn after every camera; a camera canvas
// is drawn right after its camera's picture (an overlay without a camera); a world canvas is drawn
// by every camera that sees its layer, among the transparent geometry. Between canvases the higher
// SortingOrder is drawn later and is hit first; inside a canvas later siblings are on top.

#include "engine/core/component.h"

namespace engine {

class Camera;
class UiSystem;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);
  ~Canvas() override;

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  bool IsScreenSpace() const { return renderMode_ != RenderMode::WorldSpace; }
  // The camera of a camera canvas, and the camera that casts taps into a world canvas (the main
  // camera when unset).
  Camera* WorldCamera() const;
  void SetWorldCamera(Camera* camera);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Pixels per canvas unit on screen canvases; the scaler sets it.
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor > 1e-4f ? factor : 1e-4f; }

  bool IsRootCanvas() const;
  Canvas* RootCanvas();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Handle<Camera> worldCamera_;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  UiSystem* registeredWith_ = nullptr;
};

}  // namespace engine
