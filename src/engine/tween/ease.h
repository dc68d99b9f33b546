#pragma once
// Easing functions: how a tween's progress (0..1 of its duration) maps to the share of the way
// from its start value to its end value. Every function returns exactly 0 at 0 and exactly 1 at 1;
// back and elastic overshoot in between.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t outside 0..1 is clamped.
float EaseValue(Ease ease, float t);

// "InOutSine", also written "in-out-sine", "in_out_sine" or "inoutsine" (case does not matter).
std::optional<Ease> EaseFromName(std::string_view name);
// The canonical name, e.g. "InOutSine".
std::string_view EaseName(Ease ease);

}  // namespace engine
