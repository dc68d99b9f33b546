#pragma once
// Bakes the navigation mesh of its scene from the scene's geometry: every enabled solid collider
// on an active object (static, or on a kinematic body) on the surface's layers, as a filled volume,
// plus any meshes handed to it. Colliders of agents, of obstacles (they cut the mesh while the game
// runs instead) and of dynamic bodies are left out, and so is whatever a NavMeshModifier ignores.
// The surface bakes when it comes alive (unless told not to) and its mesh goes when it does.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/mesh.h"
#include "engine/navigation/navigation_backend.h"

namespace engine {

class NavMeshSurface final : public Component {
 public:
  NavMeshBuildSettings& Settings() { return settings_; }
  const NavMeshBuildSettings& Settings() const { return settings_; }
  LayerMask Layers() const { return layers_; }
  void SetLayers(LayerMask layers) { layers_ = layers; }
  // The area of collider geometry no modifier overrides.
  int DefaultArea() const { return defaultArea_; }
  void SetDefaultArea(int area) { defaultArea_ = area; }
  bool BuildOnEnable() const { return buildOnEnable_; }
  void SetBuildOnEnable(bool build) { buildOnEnable_ = build; }

  // Extra walkable or blocking geometry, in world space through `toWorld`.
  void AddSourceMesh(MeshPtr mesh, const Matrix4& toWorld, int area = 0);
  void ClearSourceMeshes() { meshes_.clear(); }

  // What a bake would read from the scene right now.
  NavMeshBuildInput CollectSources() const;
  // Bakes now and makes the result the world's navigation mesh.
  bool BuildNavMesh();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct SourceMesh {
    MeshPtr mesh;
    Matrix4 toWorld;
    int area;
  };

  NavMeshBuildSettings settings_;
  LayerMask layers_ = LayerMask::Everything();
  int defaultArea_ = 0;
  bool buildOnEnable_ = true;
  std::vector<SourceMesh> meshes_;
};

}  // namespace engine
