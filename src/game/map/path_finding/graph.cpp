/*
 * Searches the map's nodes for the shortest route and returns it as a Path. The search works on
 * indices into one list of the live nodes, which distance, previous and visited all share. Edges
 * come from each node's connections(), so activity is judged there, and an edge costs the straight
 * distance between its ends.
 */
#include "game/map/path_finding/graph.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/log.h"
#include "game/map/path_finding/node.h"

namespace Map::PathFinding {

void Graph::Fields(engine::FieldList<Graph>& f) { f.Add("m_Nodes", &Graph::m_Nodes); }

namespace {

int IndexOf(const std::vector<Node*>& nodes, const Node* node) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i] == node) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<Node*> Graph::nodes() const {
  std::vector<Node*> result;
  result.reserve(m_Nodes.size());
  for (const engine::Handle<Node>& node : m_Nodes)
    if (Node* n = node.Get()) result.push_back(n);
  return result;
}

void Graph::Add(Node& node) { m_Nodes.emplace_back(&node); }

Path Graph::GetShortestPath(Node* start, Node* end) const {
  Path path;
  if (!start || !end) return path;
  if (start == end) {
    path.Append(*start);
    path.Bake();
    return path;
  }
  const std::vector<Node*> all = nodes();
  const int startIndex = IndexOf(all, start);
  const int endIndex = IndexOf(all, end);
  if (startIndex < 0 || endIndex < 0) {
    engine::Log::Error(NOT_IN_GRAPH);
    return path;
  }

  constexpr float UNREACHED = std::numeric_limits<float>::max();
  std::vector<float> distance(all.size(), UNREACHED);
  std::vector<int> previous(all.size(), -1);
  std::vector<bool> visited(all.size(), false);
  distance[static_cast<std::size_t>(startIndex)] = 0;

  // Each pass visits one node and there are as many passes as nodes, so an unvisited one is always
  // found and current is never -1 below.
  for (std::size_t picked = 0; picked < all.size(); ++picked) {
    // The nearest unvisited node; on a tie the first in the graph's order.
    int current = -1;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (!visited[i] && (current < 0 || distance[i] < distance[static_cast<std::size_t>(current)]))
        current = static_cast<int>(i);
    const auto c = static_cast<std::size_t>(current);
    visited[c] = true;
    // Distances are never negative, so the end's distance is final once it is picked.
    if (current == endIndex) break;
    // Nothing reaches this node, so nothing is reached through it.
    if (distance[c] == UNREACHED) continue;
    for (Node* neighbour : all[c]->connections()) {
      // A neighbour that is not listed in this graph has no index and is passed over.
      const int n = IndexOf(all, neighbour);
      if (n < 0) continue;
      const float candidate =
          distance[c] + glm::distance(all[c]->Position(), neighbour->Position());
      if (candidate < distance[static_cast<std::size_t>(n)]) {
        distance[static_cast<std::size_t>(n)] = candidate;
        previous[static_cast<std::size_t>(n)] = current;
      }
    }
  }

  // Follows the links back from the end until -1, prepending to restore walking order: for A-B-C,
  // C links to B and B to A, which gives A, B, C. An unreached end has no link and stays alone.
  for (int i = endIndex; i >= 0; i = previous[static_cast<std::size_t>(i)])
    path.Prepend(*all[static_cast<std::size_t>(i)]);
  path.Bake();
  return path;
}

}  // namespace Map::PathFinding
