#pragma once
// Keyed curves for the animation state machines of the scenes: straight lines through points.

#include <initializer_list>
#include <utility>

#include "engine/animation/animation_track.h"
#include "engine/core/curve.h"

namespace Scenes::Art {

// A curve through (time, value) pairs, straight between them.
engine::AnimationCurve Through(std::initializer_list<std::pair<float, float>> points);
// The same scale on all three axes, through (time, scale) pairs.
engine::AnimationTrack ScaleThrough(std::initializer_list<std::pair<float, float>> points);

}  // namespace Scenes::Art
