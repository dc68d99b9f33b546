/*
 * Joins a walker standing anywhere to the node graph. It gathers possible first nodes around the
 * walker, asks the graph for a route from each, and returns the cheapest as points to walk.
 */
#include "game/map/path_finding/path_finder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "game/map/path_finding/graph.h"
#include "game/map/path_finding/node.h"

namespace Map::PathFinding {

void PathFinder::Fields(engine::FieldList<PathFinder>& f) { f.Add("_graph", &PathFinder::_graph); }

namespace {

// The graph's nodes that pass the test, nearest `from` first (equally near: in graph order).
template <class Test>
std::vector<Node*> Candidates(const std::vector<Node*>& nodes, const engine::Vector3& from,
                              Test&& test) {
  // Only x and z are tested, so a height difference does not rule a node out, though it does count
  // in the sorting distance.
  std::vector<Node*> found;
  for (Node* node : nodes) {
    const engine::Vector3 p = node->Position();
    if (test(std::abs(p.x - from.x), std::abs(p.z - from.z))) found.push_back(node);
  }
  std::stable_sort(found.begin(), found.end(), [&](const Node* a, const Node* b) {
    return glm::distance(from, a->Position()) < glm::distance(from, b->Position());
  });
  return found;
}

}  // namespace

WalkPath PathFinder::GetPath(const engine::Vector3& from, Node* to) const {
  WalkPath walk{{from}, 0};
  if (!to) {
    engine::Log::Error("PathFinder: no node to walk to");
    return walk;
  }
  const Graph* graph = _graph.Get();
  // Without a graph the list is empty, so no start is found and the loop that uses graph never
  // runs.
  const std::vector<Node*> nodes = graph ? graph->nodes() : std::vector<Node*>{};
  std::vector<Node*> starts =
      Candidates(nodes, from, [](float dx, float dz) { return dx < ALIGNED && dz < ALIGNED; });
  // For a walker at x 0, z 0, a node at x 0.05, z 5 is in line on x but not under it, so it is
  // considered only here.
  if (starts.empty())
    starts =
        Candidates(nodes, from, [](float dx, float dz) { return dx < ALIGNED || dz < ALIGNED; });

  bool chosen = false;
  Path best;
  for (Node* start : starts) {
    Path path = graph->GetShortestPath(start, to);
    const float cost = path.length() + glm::distance(from, start->Position());
    // walk.length starts at 0, which no cost could beat, so chosen lets the first route in. After
    // that a start 1 away with a route of 6 costs 7 and replaces one costing 8.
    if (!chosen || cost < walk.length) {
      chosen = true;
      best = std::move(path);
      walk.length = cost;
    }
  }
  if (!chosen) {
    // Off the path and in line with none of it: the only way left is the straight one.
    walk.points.push_back(to->Position());
    walk.length = glm::distance(from, to->Position());
    return walk;
  }
  for (const Node* node : best.nodes()) walk.points.push_back(node->Position());
  return walk;
}

}  // namespace Map::PathFinding
