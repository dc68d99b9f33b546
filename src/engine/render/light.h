#pragma once
// A directional light shining along its object's +Z. The renderer lights the scene with the
// brightest enabled one, plus the ambient light of the render system.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RenderSystem;

enum class LightType { Directional = 1 };

class Light : public Component {
 public:
  Light() = default;
  Light(const Light& other);
  ~Light() override;

  LightType Type() const { return LightType::Directional; }
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
  Vector3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  Color color_{1, 0.96f, 0.9f, 1};
  float intensity_ = 1;
  RenderSystem* registeredWith_ = nullptr;
};

}  // namespace engine
