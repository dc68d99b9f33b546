#pragma once
// The gain of a source as the listener hears it. Positional sources fall off linearly from gain 1
// at distance 0 to gain 0 at their maximum distance; the minimum distance does not shape this
// curve. Flat (non-positional) sources are heard at their volume wherever they are.

#include "engine/core/math.h"

namespace engine {

// 1 at distance 0, 0 at maxDistance and beyond. A maximum distance of 0 or less is heard only at
// the listener's own position.
float LinearRolloff(float distance, float maxDistance);

float SourceGain(float volume, bool positional, float distance, float maxDistance);

}  // namespace engine
