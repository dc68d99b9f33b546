#pragma once
// Which draw items of a frame a backend can send to the graphics API as one draw. A city is many
// copies of a few merged meshes (houses, trees, lamps, cars) in a few flat colours: each copy is an
// item of its own, but all of them are one instanced draw.
//
// - Opaque mesh items with the same mesh, sub-mesh, surface and winding become one batch wherever
//   they stand in the front-to-back order; the batch is drawn where its nearest item stood. The
//   depth test makes the picture the same whatever order opaque items are drawn in.
// - See-through mesh items are drawn back to front, so only those that follow each other join.
// - Vertex items (quads, interface geometry) join the one before when they follow it in the frame's
//   vertices and share its texture and blend state: one run of vertices, drawn in order.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/render_frame.h"

namespace engine {

struct DrawBatch {
  // The item whose mesh, surface and state the batch draws with.
  const DrawItem* item = nullptr;
  // Mesh batches: the items drawn, in DrawBatcher::Members(), from `first` on.
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  // Vertex batches: how many of the frame's vertices, from item->vertices.first.
  std::uint32_t vertexCount = 0;
  bool mirrored = false;  // the model matrices turn front faces around
};

class DrawBatcher {
 public:
  // Forgets the batches of the last frame (keeping the memory).
  void Clear();
  // Adds the batches of sorted items, mesh items regrouped across the whole span when `regroup`
  // (for items the depth test orders) and joined only when they follow each other otherwise.
  // Returns where the added batches start in Batches(). Items with nothing to draw (no mesh, a
  // sub-mesh the mesh lacks or that is empty) are left out.
  std::size_t Add(std::span<const DrawItem> items, bool regroup);

  const std::vector<DrawBatch>& Batches() const { return batches_; }
  // The items of every mesh batch, batch after batch.
  const std::vector<const DrawItem*>& Members() const { return members_; }

 private:
  void AddInOrder(std::span<const DrawItem> items);
  void AddRegrouped(std::span<const DrawItem> items);

  std::vector<DrawBatch> batches_;
  std::vector<const DrawItem*> members_;
  // Scratch of AddRegrouped, kept between frames.
  struct Entry {
    const DrawItem* item;
    std::uint64_t key;  // what the grouping sorts by; equal keys are then compared in full
    std::uint32_t index;
    bool mirrored;
  };
  std::vector<Entry> entries_;
  struct Group {
    std::uint32_t firstEntry, count, index;
  };
  std::vector<Group> groups_;
};

}  // namespace engine
