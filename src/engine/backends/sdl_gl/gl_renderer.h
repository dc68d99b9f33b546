#pragma once
// Draws render frames with OpenGL 3.3 core (shaders that also compile as GLSL ES 3.00): meshes lit
// by one directional light and the ambient light, with the material's blend, depth and cull state;
// quads and interface geometry unlit. Meshes and textures are uploaded on first use and again when
// their version changes, and released when their last owner lets go. A camera that renders a depth
// texture gets a depth-only pass of its opaque items first, read by soft-edged surfaces after.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl_gl/desktop.h"
#include "engine/backends/sdl_gl/ttf_font.h"
#include "engine/render/render_backend.h"

namespace engine {

class GlRenderer : public RenderBackend {
 public:
  GlRenderer(std::shared_ptr<DesktopWindow::Core> window, std::unique_ptr<TtfFont> font);
  ~GlRenderer() override;
  // False (with the reason) when the shaders did not build.
  bool Ready(std::string& error) const;

  Vector2 SurfaceSize() const override;
  void Draw(const RenderFrame& frame) override;
  bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;
  void Present() override;
  FontRasterizer* Fonts() override;

 private:
  struct Program;
  struct GpuMesh;
  struct GpuTexture;
  bool BuildPrograms();
  GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh);
  // The uploaded mesh and the byte offset and index count of the draw's sub-mesh; null when there
  // is nothing to draw.
  GpuMesh* DrawableMesh(const MeshDraw& draw, std::size_t& offset, int& count);
  unsigned TextureFor(const TexturePtr& texture);
  void ApplyBlend(const BlendState& blend, bool mirrored);
  void DrawItems(const std::vector<DrawItem>& items, const RenderFrame& frame, const Matrix4& view,
                 const Matrix4& projection, const Vector3& eye);
  void DrawMesh(const MeshDraw& draw, const RenderFrame& frame, const Matrix4& viewProjection,
                const Vector3& eye);
  void DrawVertices(const VertexDraw& draw, const Matrix4& viewProjection);
  // A camera's depth texture: its opaque items drawn into an off-screen depth target, which is
  // then bound for the rest of the pass.
  bool PrepareDepthTarget(int width, int height);
  void RenderSceneDepth(const CameraPass& pass, const RenderFrame& frame);
  void UnbindSceneDepth();
  void Collect();

  std::shared_ptr<DesktopWindow::Core> window_;
  std::unique_ptr<TtfFont> font_;
  std::unique_ptr<Program> lit_, sprite_, depth_;
  std::string error_;
  unsigned dynamicVao_ = 0, dynamicVbo_ = 0;
  unsigned whiteTexture_ = 0;
  unsigned depthFramebuffer_ = 0, depthTexture_ = 0;
  int depthWidth_ = 0, depthHeight_ = 0;
  bool depthFailed_ = false;
  bool sceneDepthBound_ = false;
  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> textures_;
  long frames_ = 0;
  int width_ = 0, height_ = 0;
  bool loggedError_ = false;
};

}  // namespace engine
