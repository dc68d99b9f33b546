#pragma once
// Every path node of the map, and the shortest route between two of them over active nodes.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/map/path_finding/path.h"

namespace Map::PathFinding {

class Node;

class Graph : public engine::Component {
 public:
  static constexpr const char* NOT_IN_GRAPH = "Graph: a route was asked for a node of no graph";

  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<Graph>& f);

  virtual std::vector<Node*> nodes() const;

  // Dijkstra's search over the active connections, the next node always the unvisited one nearest
  // the start (on equal distances the first in the graph's order). An absent start or end gives an
  // empty path; start == end gives that node alone; an end that no active route reaches gives the
  // end alone, so that a walker goes to it straight. The path comes baked.
  virtual Path GetShortestPath(Node* start, Node* end) const;

  void Add(Node& node);

 private:
  std::vector<engine::Handle<Node>> m_Nodes;
};

}  // namespace Map::PathFinding
