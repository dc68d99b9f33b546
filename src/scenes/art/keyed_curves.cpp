/*
 * Turns a list of points into a curve whose tangents make each stretch a straight line.
 */
#include "scenes/art/keyed_curves.h"

#include <vector>

namespace Scenes::Art {

engine::AnimationCurve Through(std::initializer_list<std::pair<float, float>> points) {
  std::vector<engine::Keyframe> keys;
  for (auto [t, v] : points) keys.push_back({t, v, 0, 0});
  // From (0, 1) to (0.5, 2) both facing tangents become 2. Times must differ between neighbours,
  // or the slope divides by zero.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  return engine::AnimationCurve(std::move(keys));
}

engine::AnimationTrack ScaleThrough(std::initializer_list<std::pair<float, float>> points) {
  return engine::AnimationTrack::UniformScale(Through(points));
}

}  // namespace Scenes::Art
