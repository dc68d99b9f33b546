#pragma once
// Renderers draw their object: materials (one per sub-mesh), property overrides, sorting order and
// world bounds. SharedMaterials are the materials as assigned, possibly used by many renderers;
// GetMaterial/GetMaterials give this renderer its own copies on first use (a copied renderer shares
// its original's materials until it asks for its own). Property blocks override surface values
// without any copy.
//
// The render system keeps each enabled renderer's world bounds and layer and refreshes them only
// when the renderer's transform watch says the object moved, scaled or changed layer, or when the
// renderer says what it draws changed (BoundsChanged): a city of standing things costs nothing to
// keep in view.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform_watch.h"
#include "engine/render/material.h"

namespace engine {

class RenderSystem;
class SortingGroup;
struct CameraPass;
struct RenderFrame;

class Renderer : public Component, private TransformWatch {
 public:
  Renderer() = default;
  Renderer(const Renderer& other);
  ~Renderer() override;

  const std::vector<MaterialPtr>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  MaterialPtr SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own copy of the first material / of every material.
  MaterialPtr GetMaterial();
  std::vector<MaterialPtr> GetMaterials();
  // Assigns materials that count as this renderer's own (no further copy is made).
  void SetMaterials(std::vector<MaterialPtr> materials);

  // All sub-meshes, or one material slot.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const;
  bool HasPropertyBlock() const;

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The order used for sorting: the nearest sorting group's above, else the renderer's own.
  int EffectiveSortingOrder() const;

  // Axis-aligned box around what it draws, in world space.
  virtual Bounds WorldBounds() const = 0;
  // What it draws changed size or shape (a new mesh or sprite): the render system takes its
  // bounds again before the next frame. Moving needs no call.
  void BoundsChanged() { TransformWatch::Changed(); }

  // The surface of material slot i with the property blocks applied.
  SurfaceState SurfaceFor(std::size_t index) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 protected:
  friend class RenderSystem;
  // Adds what it draws for one camera.
  virtual void Submit(RenderFrame& frame, CameraPass& pass, float distance) const = 0;

 private:
  std::vector<MaterialPtr> materials_;
  std::vector<bool> ownMaterial_;
  MaterialPropertyBlock sharedBlock_;
  std::vector<MaterialPropertyBlock> slotBlocks_;
  int sortingOrder_ = 0;
  RenderSystem* registeredWith_ = nullptr;
  std::size_t registryIndex_ = 0;
  // The nearest sorting group on the object or above it, found again when the renderer moves to
  // another parent or a sorting group comes or goes anywhere (SortingGroup::Census).
  mutable const SortingGroup* group_ = nullptr;
  mutable std::uint64_t groupCensus_ = 0;
};

// Gives every renderer on its object and below one sorting order.
class SortingGroup : public Component {
 public:
  SortingGroup();
  SortingGroup(const SortingGroup& other);
  ~SortingGroup() override;

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Changes whenever a sorting group is made or goes; never 0.
  static std::uint64_t Census() { return census_; }

 private:
  static inline std::uint64_t census_ = 1;
  int sortingOrder_ = 0;
};

}  // namespace engine
