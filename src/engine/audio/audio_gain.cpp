/*
 * Computes a source's gain from volume and distance.
 */
#include "engine/audio/audio_gain.h"

#include <algorithm>

namespace engine {

float LinearRolloff(float distance, float maxDistance) {
  // Avoids dividing by zero.
  if (maxDistance <= 0) return distance <= 0 ? 1.0f : 0.0f;
  return std::clamp(1.0f - distance / maxDistance, 0.0f, 1.0f);
}

// Negative volume counts as 0; volume above 1 still amplifies.
float SourceGain(float volume, bool positional, float distance, float maxDistance) {
  float gain = std::max(volume, 0.0f);
  return positional ? gain * LinearRolloff(distance, maxDistance) : gain;
}

}  // namespace engine
