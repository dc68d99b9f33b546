#pragma once
// MeshFilter holds the mesh of its object; MeshRenderer draws it, sub-mesh i with material i
// (the last material repeats when there are fewer materials than sub-meshes).

#include "engine/core/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshFilter : public Component {
 public:
  const MeshPtr& SharedMesh() const { return mesh_; }
  void SetSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

 private:
  MeshPtr mesh_;
};

class MeshRenderer : public Renderer {
 public:
  Bounds WorldBounds() const override;

 protected:
  void Submit(RenderFrame& frame, CameraPass& pass, float distance) const override;
};

// The world-space box around a local box under a matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4& matrix);

}  // namespace engine
