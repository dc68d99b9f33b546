#pragma once
// The size of the picture in pixels, from the world's renderer (540 x 960, the portrait window,
// when no renderer is installed).

#include "engine/core/math.h"

namespace engine {

class World;

class Screen {
 public:
  static constexpr Vector2 kDefaultSize{540, 960};
  // The screen of the given world (or of World::Current()).
  static Vector2 Size(const World* world = nullptr);
  static int Width() { return static_cast<int>(Size().x); }
  static int Height() { return static_cast<int>(Size().y); }
};

}  // namespace engine
