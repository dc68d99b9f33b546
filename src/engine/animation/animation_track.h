#pragma once
// A keyed track of an animation state: what it drives (a transform property of the animated object
// or of a child, or a named float or colour that the object's builder binds on the Animator) and
// one curve per component, evaluated in seconds from the start of the state.

#include <array>
#include <string>

#include "engine/core/curve.h"

namespace engine {

enum class TrackProperty { LocalPosition, LocalEulerAngles, LocalScale, Float, Color };

struct AnimationTrack {
  TrackProperty property = TrackProperty::LocalPosition;
  // Name of the Animator binding that receives Float and Color tracks.
  std::string binding;
  // Child of the animated object, as a '/' separated path of names; empty for the object itself.
  std::string path;
  // x, y, z for transform properties; r, g, b, a for colours; the first one for floats. A
  // transform component without keys is left as it is; a colour channel without keys reads 1.
  std::array<AnimationCurve, 4> curves;

  static AnimationTrack Position(AnimationCurve x, AnimationCurve y, AnimationCurve z);
  static AnimationTrack EulerAngles(AnimationCurve x, AnimationCurve y, AnimationCurve z);
  static AnimationTrack Scale(AnimationCurve x, AnimationCurve y, AnimationCurve z);
  // The same curve on all three axes.
  static AnimationTrack UniformScale(const AnimationCurve& curve);
  static AnimationTrack Float(std::string binding, AnimationCurve curve);
  static AnimationTrack Colour(std::string binding, AnimationCurve r, AnimationCurve g,
                               AnimationCurve b, AnimationCurve a);

  // Sets the child path; returns the track for chaining.
  AnimationTrack& At(std::string childPath) {
    path = std::move(childPath);
    return *this;
  }
};

}  // namespace engine
