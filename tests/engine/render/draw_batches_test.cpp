// Which draw items become one draw: opaque copies of a mesh wherever they stand, see-through ones
// and vertex runs only when they follow each other.

#include "engine/render/draw_batches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/primitives.h"

namespace engine {
namespace {

// Builds draw items by hand and prints the batches made from them as text, so a whole grouping can
// be compared in one expectation.
class Batching : public ::testing::Test {
 protected:
  // Inside this fixture the name Mesh means this helper, which is why the type has to be written
  // engine::Mesh in the tests.
  DrawItem Mesh(const MeshPtr& mesh, const Color& color, const Vector3& scale = Vector3(1)) {
    DrawItem item;
    item.mesh.mesh = mesh;
    item.mesh.model = glm::scale(Matrix4(1), scale);
    item.mesh.surface.color = color;
    return item;
  }
  static DrawItem Vertices(std::uint32_t first, std::uint32_t count, BlendState blend = {}) {
    DrawItem item;
    item.kind = DrawItem::Kind::Vertices;
    item.vertices = {first, count, nullptr, blend};
    return item;
  }
  // Each batch as the indices of its items, e.g. "0 2|1|3".
  std::string Batches(const std::vector<DrawItem>& items, bool regroup) {
    // The batcher is kept between calls, so the batches of the previous list must go first.
    batcher.Clear();
    batcher.Add(items, regroup);
    std::string out;
    for (const DrawBatch& b : batcher.Batches()) {
      if (!out.empty()) out += '|';
      if (b.item->kind == DrawItem::Kind::Vertices) {
        // Indices come from subtracting pointers: the batcher points into the caller's vector,
        // which has to stay alive and unmoved meanwhile. A vertex batch prints its first item and
        // its joined length, e.g. "4+12".
        out += std::to_string(b.item - items.data()) + "+" + std::to_string(b.vertexCount);
        continue;
      }
      for (std::uint32_t i = 0; i < b.count; ++i) {
        if (i) out += ' ';
        out += std::to_string(batcher.Members()[b.first + i] - items.data());
      }
    }
    return out;
  }

  MeshPtr box = primitives::Box(), ball = primitives::Sphere(0.5f, 6, 4);
  DrawBatcher batcher;
};

TEST_F(Batching, OpaqueCopiesJoinWhereTheNearestStood) {
  // Mirroring depends on the sign of the scales' product: -1, 1, 1 and -2, 1, 1 are both negative
  // and join, although their sizes differ, while -1, -1, -1 is negative too but belongs to the
  // other mesh.
  const std::vector<DrawItem> items = {
      Mesh(box, Color::Red()),                 // 0
      Mesh(ball, Color::Red()),                // 1
      Mesh(box, Color::Red()),                 // 2: joins 0
      Mesh(box, Color::Blue()),                // 3: another surface
      Mesh(box, Color::Red(), {-1, 1, 1}),     // 4: mirrored, its faces wind the other way
      Mesh(box, Color::Red(), {2, 2, 2}),      // 5: joins 0
      Mesh(ball, Color::Red(), {-1, -1, -1}),  // 6: mirrored
      Mesh(box, Color::Red(), {-2, 1, 1}),     // 7: joins 4
  };
  EXPECT_EQ(Batches(items, true), "0 2 5|1|3|4 7|6");
  EXPECT_EQ(Batches(items, false), "0|1|2|3|4|5|6|7") << "in order, none follow each other";
}

TEST_F(Batching, InOrderOnlyNeighboursJoin) {
  // Item 3 matches 0 and 1, but the ball stands between them. Run 4 ends at vertex 6, where 5
  // begins, so they join to 12 vertices; 6 continues at 12 but blends differently, and 7 starts
  // anew at 30.
  const std::vector<DrawItem> items = {
      Mesh(box, Color::Green()),
      Mesh(box, Color::Green()),
      Mesh(ball, Color::Green()),
      Mesh(box, Color::Green()),
      Vertices(0, 6),
      Vertices(6, 6),
      Vertices(12, 6, {BlendFactor::One, BlendFactor::One}),
      Vertices(30, 6),
      Vertices(36, 6),
  };
  EXPECT_EQ(Batches(items, false), "0 1|2|3|4+12|6+6|7+12")
      << "vertex runs join when they continue the last run's vertices with its blend state";
}

TEST_F(Batching, ItemsWithNothingToDrawAreLeftOut) {
  MeshPtr hollow = std::make_shared<engine::Mesh>();
  hollow->positions = {Vector3(0), Vector3(1, 0, 0), Vector3(0, 1, 0)};
  // One submesh without indices: the mesh has positions but no triangle to draw.
  hollow->submeshes = {{}};
  std::vector<DrawItem> items = {Mesh(nullptr, Color::Red()), Mesh(hollow, Color::Red()),
                                 Mesh(box, Color::Red()), Vertices(0, 0)};
  items.push_back(Mesh(box, Color::Red()));
  // The box has a single submesh, so index 3 is out of range and the item is skipped. Item 2 is
  // the one left, whether regrouping or not.
  items.back().mesh.submesh = 3;
  for (bool regroup : {true, false}) EXPECT_EQ(Batches(items, regroup), "2");
}

}  // namespace
}  // namespace engine
