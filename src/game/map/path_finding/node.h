#pragma once
// A point of the map's walkable path, joined to its neighbours. An inactive node (a level not yet
// opened) leads nowhere and is led to by nothing, so no route passes through it.

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Map::PathFinding {

class Node : public engine::Component {
 public:
  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<Node>& f) {
    f.Add("_isActive", &Node::_isActive);
    f.Add("m_Connections", &Node::m_Connections);
  }

  virtual bool isActive() const { return _isActive; }
  virtual void SetIsActive(bool active) { _isActive = active; }

  // The connected nodes that are active; none while this node itself is inactive.
  virtual std::vector<Node*> connections() const;
  // The i-th connection as the scene gave it, active or not (nullptr past the end or once gone).
  Node* operator[](std::size_t i) const;
  std::size_t ConnectionCount() const { return m_Connections.size(); }

  // Joins two nodes both ways (scene builders and tests).
  static void Connect(Node& a, Node& b);

  engine::Vector3 Position() const;

 private:
  bool _isActive = true;
  std::vector<engine::Handle<Node>> m_Connections;
};

}  // namespace Map::PathFinding
