#pragma once
// The one seedable random source of the game, so that a run can be replayed (--seed).

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static std::uint64_t Seed();
  // Integers: min inclusive, max exclusive (max <= min gives min).
  static int Range(int min, int max);
  // Floats: both ends inclusive.
  static float Range(float min, float max);
  static float Value();  // 0..1 inclusive
  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();
  static Vector2 InsideUnitCircle();
  static std::mt19937_64& Engine();
};

}  // namespace engine
