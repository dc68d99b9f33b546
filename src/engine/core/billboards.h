#pragma once
// Camera-facing quads submitted by any service (particles, effects) and drawn by the renderer.
// The renderer registers a BillboardQueue with the world when it is installed; producers push
// quads during the frame (OnSimulate / OnLateFrame) and the renderer draws and clears them in
// OnRender. Without a renderer there is no queue and producers skip the work.

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class BillboardShape { Square, Disc, SoftDisc, Spark };

struct Billboard {
  Vector3 position{0};  // world centre
  Vector2 size{1, 1};   // world units
  float rotationDegrees = 0;
  Color color = Color::White();
  BillboardShape shape = BillboardShape::SoftDisc;
  int layer = 0;
  bool additive = false;
};

class BillboardQueue {
 public:
  void Push(const Billboard& b) { items_.push_back(b); }
  const std::vector<Billboard>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<Billboard> items_;
};

}  // namespace engine
