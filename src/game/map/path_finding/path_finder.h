#pragma once
// Finds the walker's way from where it stands to a level's node over the map's graph.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Map::PathFinding {

class Graph;
class Node;

struct WalkPath {
  std::vector<engine::Vector3> points;  // the walker's position first
  float length = 0;
};

class PathFinder : public engine::Component {
 public:
  // How near a node must be, on x and on z, to count as under the walker or in line with it.
  static constexpr float ALIGNED = 0.1f;

  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<PathFinder>& f);

  // Starts from the nodes under `from` (or, when none is, the nodes in line with it on x or z),
  // nearest first, and keeps the cheapest route: its length plus the way to its first node; the
  // nearer start wins a tie. The points are `from` and then the route's nodes. A walker in line
  // with no node goes to `to` straight.
  WalkPath GetPath(const engine::Vector3& from, Node* to) const;

 private:
  engine::Handle<Graph> _graph;
};

}  // namespace Map::PathFinding
