/*
 * Ties a renderer to the render system and resolves the surface a material slot is drawn with.
 * OnEnable registers it, and OnDisable or the destructor takes it out again. ownMaterial_ runs
 * parallel to materials_ and says which slots count as this renderer's own, so an assignment has
 * to update both together. SurfaceFor layers the property blocks over the chosen material.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

// The copy is not registered until its own OnEnable, and its first GetMaterial clones the shared
// material.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      ownMaterial_(other.materials_.size(), false),
      sharedBlock_(other.sharedBlock_),
      slotBlocks_(other.slotBlocks_),
      sortingOrder_(other.sortingOrder_) {}

// The derived part is already gone here, so Unregister must not call WorldBounds or Submit.
Renderer::~Renderer() {
  if (registeredWith_) registeredWith_->Unregister(*this);
}

void Renderer::OnEnable() {
  if (World* w = GetWorld())
    if (RenderSystem* rs = w->Get<RenderSystem>()) rs->Register(*this);
}

void Renderer::OnDisable() {
  if (registeredWith_) registeredWith_->Unregister(*this);
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  ownMaterial_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    ownMaterial_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    ownMaterial_[0] = false;
  }
}

MaterialPtr Renderer::GetMaterial() {
  if (materials_.empty()) return nullptr;
  if (!ownMaterial_[0] && materials_[0]) {
    materials_[0] = std::make_shared<Material>(*materials_[0]);
    ownMaterial_[0] = true;
  }
  return materials_[0];
}

std::vector<MaterialPtr> Renderer::GetMaterials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (!ownMaterial_[i] && materials_[i]) {
      materials_[i] = std::make_shared<Material>(*materials_[i]);
      ownMaterial_[i] = true;
    }
  }
  return materials_;
}

void Renderer::SetMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  ownMaterial_.assign(materials_.size(), true);
}

// Drops the per-slot blocks, so those have to be set after the shared one to have an effect.
void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  sharedBlock_ = block;
  slotBlocks_.clear();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
  if (materialIndex < 0) return SetPropertyBlock(block);
  if (slotBlocks_.size() <= static_cast<std::size_t>(materialIndex))
    slotBlocks_.resize(static_cast<std::size_t>(materialIndex) + 1);
  slotBlocks_[static_cast<std::size_t>(materialIndex)] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = sharedBlock_; }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
  if (materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < slotBlocks_.size())
    out = slotBlocks_[static_cast<std::size_t>(materialIndex)];
  else
    out.Clear();
}

bool Renderer::HasPropertyBlock() const {
  if (!sharedBlock_.IsEmpty()) return true;
  for (const auto& b : slotBlocks_)
    if (!b.IsEmpty()) return true;
  return false;
}

void Renderer::OnTransformParentChanged() { groupCensus_ = 0; }

// The cached group_ may point to a destroyed SortingGroup, so it is used only once the census
// matches; making or destroying a group raises the count and forces a new search. A fresh renderer
// holds 0, which the count never is, so its first call searches.
int Renderer::EffectiveSortingOrder() const {
  if (groupCensus_ != SortingGroup::Census()) {
    group_ = GetComponentInParent<SortingGroup>();
    groupCensus_ = SortingGroup::Census();
  }
  return group_ ? group_->SortingOrder() : sortingOrder_;
}

SortingGroup::SortingGroup() { ++census_; }
SortingGroup::SortingGroup(const SortingGroup& other)
    : Component(other), sortingOrder_(other.sortingOrder_) {
  ++census_;
}
SortingGroup::~SortingGroup() { ++census_; }

SurfaceState Renderer::SurfaceFor(std::size_t index) const {
  if (materials_.empty()) return {};
  // Sub-meshes past the last material reuse it: with 2 materials, index 3 takes materials_[1],
  // while its property block is still looked up at 3.
  const Material* m = materials_[std::min(index, materials_.size() - 1)].get();
  if (!m) return {};
  const bool slot = index < slotBlocks_.size() && !slotBlocks_[index].IsEmpty();
  if (sharedBlock_.IsEmpty() && !slot) return m->Surface();
  SurfaceState s = m->Surface();
  ApplyPropertyBlock(s, sharedBlock_);
  // Applied last, so the slot's values win over the shared ones.
  if (slot) ApplyPropertyBlock(s, slotBlocks_[index]);
  return s;
}

}  // namespace engine
