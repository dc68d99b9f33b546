#pragma once
// What the level generators write alike: numbers rounded to what the scene files need (so that the
// files read well and compare exactly, whole numbers written as such), references, and the
// objects every level has: the camera that follows the monster and the sun.

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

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

// The main camera following `target` from `offset` above and behind it, kept between the area's
// corners; it starts over `start` (a point on the ground) as it is with the monster at scale 1:
// the offset and one more unit of height, looking down at the angle it keeps.
inline Json FollowingCamera(const std::string& target, const engine::Vector2& start,
                            const engine::Vector3& offset, float fieldOfView,
                            const engine::Vector3& areaMin, const engine::Vector3& areaMax) {
  const engine::Vector3 ground{start.x, 0, start.y};
  const engine::Vector3 eye = ground + offset + engine::Vector3(0, 1, 0);
  const float pitch = std::atan2(eye.y, ground.z - eye.z) * engine::math::kRad2Deg;
  Json camera = {{"name", "Main Camera"},
                 {"tag", "MainCamera"},
                 {"position", Vec(eye)},
                 {"rotation", Json::array({Round(pitch), 0, 0})}};
  camera["components"] = {{"Camera",
                           {{"clearFlags", "SolidColor"},
                            {"backgroundColor", Json::array({0.56, 0.78, 0.94, 1})},
                            {"fieldOfView", Round(fieldOfView)},
                            {"nearClipPlane", 0.3},
                            {"farClipPlane", 160}}},
                          {"AudioListener", Json::object()},
                          {"Game::Player::MainCamera",
                           {{"_target", Ref(target)},
                            {"_minAreaPoint", Vec(glm::min(areaMin, areaMax))},
                            {"_maxAreaPoint", Vec(glm::max(areaMin, areaMax))},
                            {"_moveCurve", Json::array({Json::array({0, 0}), Json::array({1, 1})})},
                            {"_offset", Vec(offset)}}},
                          {"Game::Player::SeeThrough", Json::object()}};
  return camera;
}

// The level's sun, from the front left and above.
inline Json Sun() {
  return {
      {"name", "Directional Light"},
      {"rotation", Json::array({52, -32, 0})},
      {"components", {{"Light", {{"color", Json::array({1, 0.96, 0.88})}, {"intensity", 1.05}}}}}};
}

}  // namespace levelgen
