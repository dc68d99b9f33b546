/*
 * Builds animation tracks out of per-component curves. The public factories choose the property a
 * track drives and pass their curves to one shared helper, which stores them in component order.
 * Float and Colour then add the binding name that an Animator looks up when it resolves the track.
 */
#include "engine/animation/animation_track.h"

namespace engine {
namespace {
// The path stays empty, so a track drives the animated object itself unless At is chained on; w is
// filled for colours alone.
AnimationTrack Make(TrackProperty property, AnimationCurve x, AnimationCurve y, AnimationCurve z,
                    AnimationCurve w = {}) {
  AnimationTrack track;
  track.property = property;
  track.curves = {std::move(x), std::move(y), std::move(z), std::move(w)};
  return track;
}
}  // namespace

AnimationTrack AnimationTrack::Position(AnimationCurve x, AnimationCurve y, AnimationCurve z) {
  return Make(TrackProperty::LocalPosition, std::move(x), std::move(y), std::move(z));
}

AnimationTrack AnimationTrack::EulerAngles(AnimationCurve x, AnimationCurve y, AnimationCurve z) {
  return Make(TrackProperty::LocalEulerAngles, std::move(x), std::move(y), std::move(z));
}

AnimationTrack AnimationTrack::Scale(AnimationCurve x, AnimationCurve y, AnimationCurve z) {
  return Make(TrackProperty::LocalScale, std::move(x), std::move(y), std::move(z));
}

AnimationTrack AnimationTrack::UniformScale(const AnimationCurve& curve) {
  return Make(TrackProperty::LocalScale, curve, curve, curve);
}

AnimationTrack AnimationTrack::Float(std::string binding, AnimationCurve curve) {
  // Only the first slot gets the curve, and that is the one the Animator evaluates for a Float
  // track.
  AnimationTrack track = Make(TrackProperty::Float, std::move(curve), {}, {});
  track.binding = std::move(binding);
  return track;
}

AnimationTrack AnimationTrack::Colour(std::string binding, AnimationCurve r, AnimationCurve g,
                                      AnimationCurve b, AnimationCurve a) {
  AnimationTrack track =
      Make(TrackProperty::Color, std::move(r), std::move(g), std::move(b), std::move(a));
  track.binding = std::move(binding);
  return track;
}

}  // namespace engine
