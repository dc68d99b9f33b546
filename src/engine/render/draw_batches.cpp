/*
 * Turns sorted draw items into batches. Add either extends the last batch while neighbours match,
 * or sorts scratch entries so that equal mesh draws meet, groups them and puts the groups back in
 * the order of their first items. Both ways append to batches_ and members_, so the results of
 * several Add calls pile up until Clear. Batches and members point at the caller's items, which
 * must stay in place while they are read.
 */
#include "engine/render/draw_batches.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace engine {
namespace {

bool Drawable(const DrawItem& item) {
  if (item.kind == DrawItem::Kind::Vertices) return item.vertices.count > 0;
  const MeshDraw& d = item.mesh;
  return d.mesh && d.submesh >= 0 &&
         static_cast<std::size_t>(d.submesh) < d.mesh->submeshes.size() &&
         !d.mesh->submeshes[static_cast<std::size_t>(d.submesh)].empty();
}

// A negative determinant means an odd number of flipped axes: scale (-1, 1, 1) gives -1 and counts
// as mirrored, (-1, -1, 1) gives 1 and does not.
bool Mirrored(const Matrix4& model) { return glm::determinant(glm::mat3(model)) < 0; }

bool SameMeshDraw(const DrawItem& a, bool aMirrored, const DrawItem& b, bool bMirrored) {
  return a.kind == DrawItem::Kind::Mesh && b.kind == DrawItem::Kind::Mesh &&
         a.mesh.mesh == b.mesh.mesh && a.mesh.submesh == b.mesh.submesh && aMirrored == bMirrored &&
         a.mesh.surface == b.mesh.surface;
}

// The item must start where the batch ends: a batch from vertex 12 with 6 vertices takes an item
// starting at 18. The sum uses the batch's count, since the batch's item still holds only its own.
bool ContinuesVertices(const DrawBatch& batch, const DrawItem& item) {
  const VertexDraw& last = batch.item->vertices;
  return batch.item->kind == DrawItem::Kind::Vertices &&
         last.first + batch.vertexCount == item.vertices.first &&
         last.texture == item.vertices.texture && last.blend == item.vertices.blend;
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  return hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
}

std::uint64_t Bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Equal surfaces give equal keys; unequal ones almost always differ, and where they do not, the
// full comparison keeps them apart.
std::uint64_t SurfaceKey(const SurfaceState& s) {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(s.texture.get());
  for (float f : {s.color.r, s.color.g, s.color.b, s.color.a, s.emission.r, s.emission.g,
                  s.emission.b, s.mainTexST.x, s.mainTexST.y, s.mainTexST.z, s.mainTexST.w,
                  s.cutoff, s.depthFactor, s.softEdge})
    h = Mix(h, Bits(f));
  const BlendState& b = s.blend;
  // Each field has bits of its own, so two different states cannot cancel each other out before
  // the mixing; the queue takes the upper half.
  return Mix(h, static_cast<std::uint64_t>(b.src) | static_cast<std::uint64_t>(b.dst) << 8 |
                    static_cast<std::uint64_t>(b.cull) << 16 |
                    static_cast<std::uint64_t>(b.zWrite) << 24 |
                    static_cast<std::uint64_t>(b.zTest) << 25 |
                    static_cast<std::uint64_t>(s.alphaTest) << 26 |
                    static_cast<std::uint64_t>(s.premultiply) << 27 |
                    static_cast<std::uint64_t>(s.lit) << 28 |
                    static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.queue)) << 32);
}

std::uintptr_t MeshKey(const DrawItem& item) {
  return item.kind == DrawItem::Kind::Mesh ? reinterpret_cast<std::uintptr_t>(item.mesh.mesh.get())
                                           : 0;
}

}  // namespace

void DrawBatcher::Clear() {
  batches_.clear();
  members_.clear();
}

std::size_t DrawBatcher::Add(std::span<const DrawItem> items, bool regroup) {
  const std::size_t start = batches_.size();
  if (regroup)
    AddRegrouped(items);
  else
    AddInOrder(items);
  return start;
}

void DrawBatcher::AddInOrder(std::span<const DrawItem> items) {
  const std::size_t start = batches_.size();
  for (const DrawItem& item : items) {
    if (!Drawable(item)) continue;
    // Only a batch of this call may grow; extending one from before start would put items into the
    // range of an earlier call.
    DrawBatch* last = batches_.size() > start ? &batches_.back() : nullptr;
    if (item.kind == DrawItem::Kind::Vertices) {
      if (last && ContinuesVertices(*last, item))
        last->vertexCount += item.vertices.count;
      else
        batches_.push_back({&item, 0, 0, item.vertices.count, false});
      continue;
    }
    const bool mirrored = Mirrored(item.mesh.model);
    if (last && SameMeshDraw(*last->item, last->mirrored, item, mirrored)) {
      ++last->count;
    } else {
      // The offset is taken before the item is pushed below, so a batch's members lie side by side
      // in members_.
      batches_.push_back({&item, static_cast<std::uint32_t>(members_.size()), 1, 0, mirrored});
    }
    members_.push_back(&item);
  }
}

// For items A, B, A the sort brings items 0 and 2 together; the groups are A (count 2, index 0)
// and B (count 1, index 1), and the batches come out in that order.
void DrawBatcher::AddRegrouped(std::span<const DrawItem> items) {
  entries_.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!Drawable(item)) continue;
    const bool mesh = item.kind == DrawItem::Kind::Mesh;
    // A vertex item gets a key of its own: it stays where it stood.
    entries_.push_back({&item, mesh ? SurfaceKey(item.mesh.surface) : i,
                        static_cast<std::uint32_t>(i), mesh && Mirrored(item.mesh.model)});
  }
  auto order = [](const Entry& e) {
    return std::make_tuple(MeshKey(*e.item), e.item->mesh.submesh, e.mirrored, e.key, e.index);
  };
  // The index comes last, so there are no ties and equal draws keep their item order although
  // std::sort is not stable. Mesh addresses only bring copies together; their order does not reach
  // the output.
  std::sort(entries_.begin(), entries_.end(),
            [&](const Entry& a, const Entry& b) { return order(a) < order(b); });

  groups_.clear();
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!groups_.empty()) {
      Group& g = groups_.back();
      const Entry& head = entries_[g.firstEntry];
      // The key is a quick first test. Should two surfaces share a key, the full comparison starts
      // a new group, which costs only an extra batch. Vertex items fail it too and stay alone.
      if (head.key == e.key && SameMeshDraw(*head.item, head.mirrored, *e.item, e.mirrored)) {
        ++g.count;
        continue;
      }
    }
    // Entries of one key are sorted by index: a group's first entry is its nearest item.
    groups_.push_back({i, 1, e.index});
  }
  std::sort(groups_.begin(), groups_.end(),
            [](const Group& a, const Group& b) { return a.index < b.index; });

  for (const Group& g : groups_) {
    const Entry& head = entries_[g.firstEntry];
    if (head.item->kind == DrawItem::Kind::Vertices) {
      batches_.push_back({head.item, 0, 0, head.item->vertices.count, false});
      continue;
    }
    batches_.push_back(
        {head.item, static_cast<std::uint32_t>(members_.size()), g.count, 0, head.mirrored});
    for (std::uint32_t k = 0; k < g.count; ++k) members_.push_back(entries_[g.firstEntry + k].item);
  }
}

}  // namespace engine
