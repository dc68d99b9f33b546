/*
 * Keeps a figure as a flat list of posed parts and turns it into draw items for one object. Parts
 * come in through AddPart or TakeParts; the pose setters only change the list and mark the
 * matrices stale, and the next reader rebuilds them in one pass. That pass depends on each parent
 * standing before its children in the list. TakeParts, PartIndex and Unfold walk the object tree
 * in the same order, which is what lets a part index stand for an object.
 */
#include "engine/render/parts_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"

namespace engine {

namespace {

// Depth first from `top`, `top` first: the order of TakeParts, PartIndex and Unfold.
template <class Visit>
void Walk(Transform& top, int parent, int& next, Visit&& visit) {
  // The number is taken before the children are walked, so a parent's index is smaller than its
  // children's. A top with children A and B, where A has a child C, gives top 0, A 1, C 2, B 3,
  // with parents -1, 0, 1, 0.
  const int self = next++;
  visit(top, parent);
  for (Transform* child : top.Children()) Walk(*child, self, next, visit);
}

}  // namespace

int PartsRenderer::AddPart(const Part& part) {
  parts_.push_back(part);
  // The matrices must be marked stale before RestBounds reads them, or the new part would have
  // none.
  Posed();
  if (!boundsSet_) localBounds_ = RestBounds();
  return static_cast<int>(parts_.size()) - 1;
}

void PartsRenderer::TakeParts(Transform& top) {
  parts_.clear();
  std::vector<MaterialPtr> slots;
  int next = 0;
  Walk(top, -1, next, [&](Transform& t, int parent) {
    Part part;
    part.parent = parent;
    part.position = t.LocalPosition();
    part.rotation = t.LocalRotation();
    part.scale = t.LocalScale();
    const GameObject& object = t.GetGameObject();
    const auto* renderer = object.GetComponent<MeshRenderer>();
    const auto* filter = object.GetComponent<MeshFilter>();
    // An object that lacks one of these still becomes a part, just without a mesh, so its children
    // keep their parent and the list matches the objects one for one.
    if (renderer && filter && filter->SharedMesh() && renderer->SharedMaterial()) {
      part.mesh = filter->SharedMesh();
      const MaterialPtr material = renderer->SharedMaterial();
      // Objects with materials red, blue, red fill two slots and get the indices 0, 1, 0.
      auto slot = std::find(slots.begin(), slots.end(), material);
      if (slot == slots.end()) slot = slots.insert(slots.end(), material);
      part.material = static_cast<int>(slot - slots.begin());
    }
    parts_.push_back(std::move(part));
  });
  SetSharedMaterials(std::move(slots));
  source_ = Handle<GameObject>(&top.GetGameObject());
  Posed();
  if (!boundsSet_) localBounds_ = RestBounds();
}

int PartsRenderer::PartIndex(const Transform& top, const Transform& object) {
  int found = -1, next = 0;
  Walk(const_cast<Transform&>(top), -1, next, [&](Transform& t, int) {
    // Walk has already moved next one past the visited object.
    if (&t == &object && found < 0) found = next - 1;
  });
  return found;
}

void PartsRenderer::SetPartPosition(std::size_t index, const Vector3& position) {
  if (index >= parts_.size()) return;
  parts_[index].position = position;
  Posed();
}

void PartsRenderer::SetPartRotation(std::size_t index, const Quaternion& rotation) {
  if (index >= parts_.size()) return;
  parts_[index].rotation = rotation;
  Posed();
}

void PartsRenderer::SetPartScale(std::size_t index, const Vector3& scale) {
  if (index >= parts_.size()) return;
  parts_[index].scale = scale;
  Posed();
}

void PartsRenderer::Posed() { matricesValid_ = false; }

const Matrix4& PartsRenderer::PartMatrix(std::size_t index) const {
  UpdateMatrices();
  // Throws on an index out of range, where the setters ignore it.
  return matrices_.at(index);
}

void PartsRenderer::UpdateMatrices() const {
  if (matricesValid_) return;
  matrices_.resize(parts_.size());
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const Part& p = parts_[i];
    const Matrix4 local = math::TRS(p.position, p.rotation, p.scale);
    // A part at (0, -1, 0) under an unturned, unscaled root part at (0, 2, 0) lands at (0, 1, 0)
    // in the object's space.
    matrices_[i] = p.parent >= 0 ? matrices_[static_cast<std::size_t>(p.parent)] * local : local;
  }
  matricesValid_ = true;
}

Bounds PartsRenderer::RestBounds() const {
  Bounds box;
  bool any = false;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (!parts_[i].mesh) continue;
    const Bounds b = TransformBounds(parts_[i].mesh->GetBounds(), PartMatrix(i));
    if (any) {
      box.Encapsulate(b);
    } else {
      // The first box replaces the default one; growing the default would also take in whatever
      // that covers.
      box = b;
      any = true;
    }
  }
  return box;
}

void PartsRenderer::SetLocalBounds(const Bounds& bounds) {
  localBounds_ = bounds;
  boundsSet_ = true;
  BoundsChanged();
}

Bounds PartsRenderer::WorldBounds() const {
  return TransformBounds(localBounds_, GetTransform().LocalToWorldMatrix());
}

bool PartsRenderer::Unfold() {
  GameObject* top = source_.Get();
  if (!top) return false;
  std::vector<Transform*> objects;
  objects.reserve(parts_.size());
  int next = 0;
  Walk(top->GetTransform(), -1, next, [&](Transform& t, int) { objects.push_back(&t); });
  // A part added after TakeParts, or an object added or removed since, stops it here, before
  // anything has changed.
  if (objects.size() != parts_.size()) return false;
  // Poses are stored before the objects are activated, so they become active already in place.
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    Transform& t = *objects[i];
    t.SetLocalPosition(parts_[i].position);
    t.SetLocalRotation(parts_[i].rotation);
    t.SetLocalScale(parts_[i].scale);
  }
  // `top` and whatever holds it below the renderer's object.
  for (Transform* t = &top->GetTransform(); t && t != &GetTransform(); t = t->Parent())
    t->GetGameObject().SetActive(true);
  SetEnabled(false);
  return true;
}

void PartsRenderer::Submit(RenderFrame&, CameraPass& pass, float distance) const {
  if (SharedMaterials().empty()) return;
  UpdateMatrices();
  const Matrix4& object = GetTransform().LocalToWorldMatrix();
  const int order = EffectiveSortingOrder();
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const Part& p = parts_[i];
    if (!p.mesh) continue;
    // One slot serves all sub-meshes of a part, unlike in MeshRenderer.
    const SurfaceState surface = SurfaceFor(static_cast<std::size_t>(p.material));
    for (std::size_t s = 0; s < p.mesh->submeshes.size(); ++s) {
      if (p.mesh->submeshes[s].empty()) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Mesh;
      item.mesh.mesh = p.mesh;
      item.mesh.submesh = static_cast<int>(s);
      item.mesh.model = object * matrices_[i];
      item.mesh.surface = surface;
      item.queue = surface.queue;
      item.sortingOrder = order;
      item.distance = distance;
      pass.items.push_back(std::move(item));
    }
  }
}

}  // namespace engine
