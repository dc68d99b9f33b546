#pragma once
// Keeps a label over the map facing the main camera: tilted towards it, never turned aside.

#include "engine/core/component.h"

namespace Map {

class LookAtCamera : public engine::Component {
 public:
  void LateUpdate() override;
};

}  // namespace Map
