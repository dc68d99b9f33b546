#pragma once
// MeshFilter holds the mesh of its object; MeshRenderer draws it, sub-mesh i with material i
// (the last material repeats when there are fewer materials than sub-meshes).

#include "engine/core/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshFilter : public Component {
 public:
  const MeshPtr& SharedMesh() const { return mesh_; }
  // The object's renderer takes its bounds from the new mesh. A mesh changed in place keeps the
  // bounds it was shown with until it is set again or its object moves.
  void SetSharedMesh(MeshPtr mesh);

 private:
  MeshPtr mesh_;
};

class MeshRenderer : public Renderer {
 public:
  Bounds WorldBounds() const override;

 protected:
  void Submit(RenderFrame& frame, CameraPass& pass, float distance) const override;

 private:
  // The object's mesh filter, looked for again only when the object's components change (a copy
  // starts afresh: no other object ever has the same version).
  const MeshFilter* Filter() const;
  mutable const MeshFilter* filter_ = nullptr;
  mutable std::uint64_t filterVersion_ = 0;
};

// The world-space box around a local box under a matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4& matrix);

}  // namespace engine
