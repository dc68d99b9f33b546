#pragma once
// The renderer as a world service. Every frame (in OnRender) it builds a RenderFrame from the
// enabled cameras, renderers, the directional light, the camera-facing quads of the billboard
// queue and whatever contributors (the interface) add, and hands it to its backend. It provides
// the world's BillboardQueue and clears it after drawing.
//
// Cameras, lights and renderers register themselves when enabled; the system also picks up those
// already enabled when it is installed.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/billboards.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"
#include "engine/render/screen.h"

namespace engine {

class Camera;
class Light;
class Renderer;

// Adds geometry to the frame (the interface's canvases).
class RenderContributor {
 public:
  virtual ~RenderContributor() = default;
  // Once per frame, before any camera.
  virtual void PrepareFrame(RenderFrame& frame) = 0;
  // World-placed content a camera sees, into pass.items (sorted afterwards with the rest).
  virtual void ContributeWorld(const Camera& camera, RenderFrame& frame, CameraPass& pass) = 0;
  // Screen content drawn right after the camera's picture, into pass.screenItems.
  virtual void ContributeCameraScreen(const Camera& camera, RenderFrame& frame,
                                      CameraPass& pass) = 0;
  // Screen content drawn after every camera, into frame.overlay.
  virtual void ContributeOverlay(RenderFrame& frame) = 0;
};

class RenderSystem : public Subsystem {
 public:
  RenderSystem(World& world, std::unique_ptr<RenderBackend> backend);
  ~RenderSystem() override;

  RenderBackend& Backend() { return *backend_; }
  Vector2 ScreenSize() const;
  BillboardQueue& Billboards() { return billboards_; }

  // What the platform (or --safe-area on the desktop) says covers the screen's edges.
  const SafeAreaInsets& GetSafeAreaInsets() const { return safeArea_; }
  void SetSafeAreaInsets(const SafeAreaInsets& insets) { safeArea_ = insets; }
  Color AmbientLight() const { return ambient_; }
  void SetAmbientLight(const Color& c) { ambient_ = c; }
  // Cleared to when no camera draws.
  Color ClearColor() const { return clearColor_; }
  void SetClearColor(const Color& c) { clearColor_ = c; }

  // Glyph cache for text, on the backend's font (fixed-pitch metrics without one).
  GlyphAtlas& Glyphs() { return *glyphs_; }

  // Saves the picture of the next drawn frame as a PNG. OnScreenshot tells the path and whether
  // it was written.
  void RequestScreenshot(std::string path);
  bool ScreenshotPending() const { return !screenshotPath_.empty(); }
  Event<const std::string&, bool> OnScreenshot;

  void AddContributor(RenderContributor& contributor);
  void RemoveContributor(RenderContributor& contributor);

  // Enabled cameras, in drawing order (ascending depth, then registration).
  std::vector<Camera*> Cameras() const;
  const std::vector<Renderer*>& Renderers() const { return renderers_; }
  // The light the frame uses: the brightest enabled one.
  Light* MainLight() const;

  // Builds the frame as OnRender would, without drawing it.
  void BuildFrame(RenderFrame& frame);
  const RenderFrame& LastFrame() const { return frame_; }

  void OnRender(World& world) override;

 private:
  friend class Camera;
  friend class Light;
  friend class Renderer;
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  void Register(Light& light);
  void Unregister(Light& light);
  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void AddBillboards(const Camera& camera, RenderFrame& frame, CameraPass& pass);
  void SortCameras(std::vector<Camera*>& out) const;
  void TakeScreenshot();

  World* world_;
  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<FixedPitchFont> fallbackFont_;
  std::unique_ptr<GlyphAtlas> glyphs_;
  BillboardQueue billboards_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Renderer*> renderers_;
  std::vector<RenderContributor*> contributors_;
  Color ambient_{0.45f, 0.45f, 0.5f, 1};
  Color clearColor_ = Color::Black();
  SafeAreaInsets safeArea_;
  std::string screenshotPath_;
  RenderFrame frame_;
  // Working lists of BuildFrame, kept for their storage.
  struct Candidate {
    Renderer* renderer;
    Bounds bounds;
    int layer;
  };
  std::vector<Candidate> candidates_;
  std::vector<Camera*> drawingCameras_;
  std::vector<std::pair<float, const Billboard*>> billboardOrder_;
};

}  // namespace engine
