/*
 * Serves the game's random values from one shared engine, so the same seed and the same sequence
 * of calls repeat the same results.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
struct RandomState {
  std::uint64_t seed = 12345;
  std::mt19937_64 engine{12345};
};
RandomState& State() {
  static RandomState state;
  return state;
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
  // The seed is stored apart because the engine cannot report it.
  State().seed = seed;
  State().engine.seed(seed);
}

std::uint64_t Random::Seed() { return State().seed; }
std::mt19937_64& Random::Engine() { return State().engine; }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Engine());
}

float Random::Value() {
  // 24 random bits over 2^24 - 1: both 0 and 1 can come out.
  std::uint64_t bits = Engine()() >> 40;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

// Draws from the enclosing cube and rejects points outside the sphere, which keeps the density
// even; about 52% are accepted, so the number of draws varies.
Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    Vector3 p = InsideUnitSphere();
    float len = glm::length(p);
    // Very short vectors are redrawn because dividing by their length is imprecise.
    if (len > 1e-4f) return p / len;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
