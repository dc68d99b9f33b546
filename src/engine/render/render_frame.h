#pragma once
// One frame as the renderer hands it to a backend: per camera, the clear, the matrices and the
// sorted draws; then the screen overlay. Backends draw it in order and keep no references to it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

// Vertices of quads and interface geometry (triangle lists).
struct UiVertex {
  Vector3 position{0};
  Vector2 uv{0};
  Color color = Color::White();
};

enum class CameraClearFlags { SolidColor = 1, Depth = 3, Nothing = 4 };

struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  int submesh = 0;
  Matrix4 model{1};
  SurfaceState surface;
};

// A run of frame vertices drawn with one texture and blend state, unlit.
struct VertexDraw {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  TexturePtr texture;  // empty: white
  BlendState blend;
};

struct DrawItem {
  enum class Kind { Mesh, Vertices };
  Kind kind = Kind::Mesh;
  int queue = render_queue::kGeometry;
  int sortingOrder = 0;
  float distance = 0;          // along the camera's view, for sorting (opaque: the far side)
  std::uint32_t sequence = 0;  // submission order, the last tie-break
  MeshDraw mesh;
  VertexDraw vertices;
};

struct CameraPass {
  Matrix4 view{1};
  Matrix4 projection{1};
  Vector3 position{0};
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  Color background = Color::Black();
  // Pixels: x, y of the lower-left corner, width, height.
  engine::Rect viewport;
  // A depth texture of the opaque items is made and handed to the see-through surfaces drawn
  // after them: set when the camera asks for one and one of those surfaces reads it (a soft edge).
  bool depthTexture = false;
  bool orthographic = false;
  float nearClip = 0.3f, farClip = 1000;
  std::vector<DrawItem> items;        // world geometry, sorted
  std::vector<DrawItem> screenItems;  // screen-space interface of camera canvases, in order
};

struct FrameLight {
  Vector3 direction{0, -1, 0};   // the way the light travels, unit length
  Color color = Color::Black();  // already multiplied by the intensity; black: no light
  Color ambient{0.4f, 0.4f, 0.4f, 1};
};

struct RenderFrame {
  int width = 0, height = 0;
  Color clearColor = Color::Black();  // used when no camera draws
  FrameLight light;
  std::vector<CameraPass> passes;  // in camera depth order
  std::vector<DrawItem> overlay;   // screen pixels, drawn last in order
  std::vector<UiVertex> vertices;  // what VertexDraws point into

  std::size_t DrawCount() const;
  // Empties the frame for the next one. The passes' lists keep their storage for AddPass, so a
  // frame like the last one is built without asking the heap.
  void Clear();
  // A new pass at the end of passes.
  CameraPass& AddPass();

 private:
  std::vector<CameraPass> spare_;  // emptied passes of earlier frames
};

}  // namespace engine
