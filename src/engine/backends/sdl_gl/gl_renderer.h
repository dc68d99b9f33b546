#pragma once
// Draws render frames with OpenGL 3.3 core (shaders that also compile as GLSL ES 3.00): meshes lit
// by one directional light and the ambient light, with the material's blend, depth and cull state;
// quads and interface geometry unlit. Meshes and textures are uploaded on first use and again when
// their version changes, and released when their last owner lets go. Items go out in the batches
// of a DrawBatcher: copies of a mesh with one surface are one instanced draw, their model matrices
// in one instance buffer per frame. A camera whose frame wants a depth texture gets one of its
// opaque items, read by the soft-edged surfaces drawn after them.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl_gl/desktop.h"
#include "engine/backends/sdl_gl/ttf_font.h"
#include "engine/render/draw_batches.h"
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
  struct InstanceData;
  // Where a camera pass's batches start in the batcher: its opaque, see-through and screen items.
  struct PassBatches {
    std::size_t opaque = 0, transparent = 0, screen = 0;
  };
  bool BuildPrograms();
  GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh);
  // The uploaded mesh and the byte offset and index count of the draw's sub-mesh; null when there
  // is nothing to draw.
  GpuMesh* DrawableMesh(const MeshDraw& draw, std::size_t& offset, int& count);
  unsigned TextureFor(const TexturePtr& texture);
  void ApplyBlend(const BlendState& blend, bool mirrored);
  // The model matrices of every mesh batch's items, into the instance buffer.
  void UploadInstances();
  // Binds the batch's mesh with its instances; null when there is nothing to draw.
  GpuMesh* BindInstances(const DrawBatch& batch, std::size_t& offset, int& count);
  void DrawBatches(std::size_t begin, std::size_t end, const RenderFrame& frame,
                   const Matrix4& view, const Matrix4& projection, const Vector3& eye);
  void DrawMeshBatch(const DrawBatch& batch, const RenderFrame& frame,
                     const Matrix4& viewProjection, const Vector3& eye);
  void DrawVertexBatch(const DrawBatch& batch, const Matrix4& viewProjection);
  // A camera's depth texture. Where the camera clears its depth, the window's depth is copied into
  // it once the opaque items are drawn, so nothing is drawn twice; otherwise (the depth buffer
  // still holds earlier cameras' depth), or where the copy is refused, the opaque items are drawn
  // into it a second time, depth only, before the pass. It is bound for the see-through items.
  void MatchWindowDepth();
  bool PrepareDepthTarget(int width, int height);
  bool CopySceneDepth(const CameraPass& pass);
  bool RenderSceneDepth(const CameraPass& pass, const PassBatches& batches,
                        const RenderFrame& frame);
  void BindSceneDepth(const CameraPass& pass);
  void UnbindSceneDepth();
  void Collect();

  std::shared_ptr<DesktopWindow::Core> window_;
  std::unique_ptr<TtfFont> font_;
  std::unique_ptr<Program> lit_, faceted_, sprite_, depth_;
  std::string error_;
  unsigned dynamicVao_ = 0, dynamicVbo_ = 0, instanceVbo_ = 0;
  unsigned whiteTexture_ = 0;
  unsigned depthFramebuffer_ = 0, depthTexture_ = 0;
  // The depth texture's format: the window's own where it has one that can be copied.
  unsigned depthInternalFormat_ = 0, depthFormat_ = 0, depthType_ = 0, depthAttachment_ = 0;
  int depthWidth_ = 0, depthHeight_ = 0;
  bool depthFailed_ = false;
  bool depthCopies_ = false;     // the window's depth can be copied into the texture
  bool depthCopyTried_ = false;  // a copy has been made (and checked) once
  bool sceneDepthBound_ = false;
  DrawBatcher batcher_;
  std::vector<PassBatches> passBatches_;
  std::vector<InstanceData> instances_;
  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> textures_;
  long frames_ = 0;
  int width_ = 0, height_ = 0;
  bool loggedError_ = false;
};

}  // namespace engine
