#pragma once
// The map's way back: its button loads the laboratory.

#include "engine/core/component.h"

namespace Map {

class ReturnToLabaratory : public engine::Component {
 public:
  static constexpr const char* SCENE = "Labaratory";

  void Return();
};

}  // namespace Map
