#pragma once
// A route over the map's path nodes, first to last, with its length once baked.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Map::PathFinding {

class Node;

class Path {
 public:
  virtual ~Path() = default;

  virtual std::vector<Node*> nodes() const;
  virtual float length() const { return m_Length; }
  // The length becomes the sum of the straight distances between consecutive nodes.
  virtual void Bake();

  void Append(Node& node);
  void Prepend(Node& node);
  bool IsEmpty() const { return m_Nodes.empty(); }

  // The nodes by name, in order: "[A, B, C]".
  std::string ToString() const;

 private:
  std::vector<engine::Handle<Node>> m_Nodes;
  float m_Length = 0;
};

}  // namespace Map::PathFinding
