/*
 * Holds a route as handles to its nodes and measures it on request.
 */
#include "game/map/path_finding/path.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "game/map/path_finding/node.h"

namespace Map::PathFinding {

std::vector<Node*> Path::nodes() const {
  std::vector<Node*> result;
  result.reserve(m_Nodes.size());
  for (const engine::Handle<Node>& node : m_Nodes)
    if (Node* n = node.Get()) result.push_back(n);
  return result;
}

// Starts from zero, so baking again is harmless, and is needed after Append or Prepend, which
// leave the length alone. Nodes at x = 0, 3 and 7 give 3 + 4 = 7; fewer than two give 0.
void Path::Bake() {
  m_Length = 0;
  const std::vector<Node*> route = nodes();
  for (std::size_t i = 1; i < route.size(); ++i)
    m_Length += glm::distance(route[i - 1]->Position(), route[i]->Position());
}

void Path::Append(Node& node) { m_Nodes.emplace_back(&node); }

void Path::Prepend(Node& node) { m_Nodes.insert(m_Nodes.begin(), engine::Handle<Node>(&node)); }

std::string Path::ToString() const {
  std::string text = "[";
  bool first = true;
  for (const Node* node : nodes()) {
    if (!first) text += ", ";
    text += node->GetGameObject().Name();
    first = false;
  }
  return text + "]";
}

}  // namespace Map::PathFinding
