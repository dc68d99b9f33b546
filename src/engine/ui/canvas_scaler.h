#pragma once
// Sets the scale factor of the screen canvas on its object from the screen size, every frame
// before layout. With ScaleWithScreenSize the factor blends (in log space) between
// screen width / reference width (match 0) and screen height / reference height (match 1).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  static constexpr Vector2 kDefaultReferenceResolution{1080, 1920};

  ScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
  Vector2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(const Vector2& r) { reference_ = r; }
  ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
  // 0 matches the width, 1 the height.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = math::Clamp01(match); }
  // The factor of ConstantPixelSize.
  float ConstantScaleFactor() const { return constantFactor_; }
  void SetConstantScaleFactor(float f) { constantFactor_ = f; }

  // The factor for a screen of this size.
  float ComputeScaleFactor(const Vector2& screenSize) const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  Vector2 reference_ = kDefaultReferenceResolution;
  float match_ = 0;
  float constantFactor_ = 1;
};

}  // namespace engine
