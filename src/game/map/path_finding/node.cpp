/*
 * Tells a route search which neighbours can be stepped to, and links nodes in pairs.
 */
#include "game/map/path_finding/node.h"

#include "engine/core/transform.h"

namespace Map::PathFinding {

std::vector<Node*> Node::connections() const {
  std::vector<Node*> active;
  if (!isActive()) return active;
  // Connections whose node is gone are dropped along with the inactive ones, so the result holds
  // no null pointers.
  for (const engine::Handle<Node>& handle : m_Connections)
    if (Node* node = handle.Get(); node && node->isActive()) active.push_back(node);
  return active;
}

Node* Node::operator[](std::size_t i) const {
  return i < m_Connections.size() ? m_Connections[i].Get() : nullptr;
}

void Node::Connect(Node& a, Node& b) {
  a.m_Connections.emplace_back(&b);
  b.m_Connections.emplace_back(&a);
}

engine::Vector3 Node::Position() const { return GetTransform().Position(); }

}  // namespace Map::PathFinding
