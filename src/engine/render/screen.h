#pragma once
// The size of the picture in pixels, from the world's renderer (540 x 960, the portrait window,
// when no renderer is installed), and the part of it that nothing covers: a phone's notch, rounded
// corners or system bars eat into the edges, and the interface keeps inside what is left.

#include "engine/core/math.h"

namespace engine {

class World;

// Pixels taken from each edge of the screen.
struct SafeAreaInsets {
  float top = 0, right = 0, bottom = 0, left = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

class Screen {
 public:
  static constexpr Vector2 kDefaultSize{540, 960};
  // The screen of the given world (or of World::Current()).
  static Vector2 Size(const World* world = nullptr);
  static int Width() { return static_cast<int>(Size().x); }
  static int Height() { return static_cast<int>(Size().y); }
  // The uncovered part in pixels, origin at the bottom left. No edge takes more than 40 % of the
  // screen, so a wrong inset cannot squeeze the interface to nothing.
  static Rect SafeArea(const World* world = nullptr);
};

}  // namespace engine
