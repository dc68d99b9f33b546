/*
 * Computes easing curves and translates between curves and their names. EaseValue settles the two
 * ends itself and evaluates a closed formula in between, with shared helpers for the power and
 * bounce families. The name functions rely on one table whose positions are the enum's values.
 * Nothing here keeps state between calls.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
// The in-out curve halves the height of its two parts, so it takes a larger constant to dip about
// as far as InBack, to roughly -0.1.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Four parabolas of the same steepness, joined where they touch 1. The first reaches 1 at t =
// 1/2.75; the next ones are centred on 1.5/2.75, 2.25/2.75 and 2.625/2.75 with low points 0.75,
// 0.9375 and 0.984375. At t = 0.5 the second applies: the shifted t is about -0.045, which gives
// about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out of a power curve: the in half on the first half of the time, the out half after it.
float InOutPower(float t, float power) {
  // The factor makes both halves meet at 0.5. With power 2, t = 0.25 gives 2 * 0.0625 = 0.125 and
  // t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  if (t < 0.5f) return std::pow(2.0f, power - 1.0f) * std::pow(t, power);
  return 1.0f - std::pow(-2.0f * t + 2.0f, power) * 0.5f;
}

// Must stay in the order of the Ease enum: EaseFromName casts a position to an Ease and EaseName
// indexes with one. A name left out would still compile, shifting later names and leaving the last
// entry empty.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

std::string Folded(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  // The ends are returned outright because some formulas miss them: InExpo would give 2^-10, about
  // 0.001, at 0, and OutExpo about 0.999 at 1.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return InOutPower(t, 2.0f);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return InOutPower(t, 3.0f);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
      return InOutPower(t, 4.0f);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
      return InOutPower(t, 5.0f);
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
    // Dips below 0 before rising, to about -0.1 near t = 0.42; OutBack mirrors this and peaks near
    // 1.1. Callers must accept values outside 0..1.
    case Ease::InBack:
      return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackOvershootInOut;
      if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) * 0.5f;
      }
      float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
    }
    // A sine that repeats every 0.3 of t under an envelope growing from 2^-10 to 1. The phase
    // offset puts the sine at -1 when t is 1, so the curve arrives at 1.
    case Ease::InElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
      constexpr float c = 2.0f * kPi / 4.5f;
      // At t = 0.5 the sine is -1 and both envelopes are 1, so the two halves meet at 0.5.
      float s = std::sin((20.0f * t - 11.125f) * c);
      return t < 0.5f ? -std::pow(2.0f, 20.0f * t - 10.0f) * s * 0.5f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
    }
    case Ease::InBounce:
      // OutBounce played backwards in time and flipped in value.
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

// Both sides are folded before comparing, so "in-out-sine" and "InOutSine" both become "inoutsine"
// and match position 3. Empty or unknown text gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
  const std::string wanted = Folded(name);
  for (int i = 0; i < kEaseCount; ++i)
    if (Folded(kNames[static_cast<std::size_t>(i)]) == wanted) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  // A negative value wraps to a huge index here, so the one upper bound check below rejects it
  // too.
  auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace engine
