#pragma once
// What the level generators write numbers with: rounded to what the scene files need, so that the
// files read well and compare exactly, whole numbers written as such.

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace levelgen {

using Json = nlohmann::ordered_json;

inline Json Round(float v) {
  const double hundredths = std::round(static_cast<double>(v) * 100.0);
  if (std::fmod(hundredths, 100.0) == 0.0) return static_cast<long long>(hundredths / 100.0);
  return hundredths / 100.0;
}

inline Json Vec(const engine::Vector3& v) {
  return Json::array({Round(v.x), Round(v.y), Round(v.z)});
}
inline Json Vec(const engine::Vector2& v) { return Json::array({Round(v.x), Round(v.y)}); }
inline Json Rgb(const engine::Color& c) {
  return Json::array({Round(c.r), Round(c.g), Round(c.b)});
}
inline Json Ref(const std::string& path) { return {{"ref", path}}; }

}  // namespace levelgen
