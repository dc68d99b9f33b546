#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize || reference_.x <= 0 || reference_.y <= 0 ||
      screen.x <= 0 || screen.y <= 0)
    return mode_ == ScaleMode::ConstantPixelSize ? constantFactor_ : 1.0f;
  const float w = screen.x / reference_.x, h = screen.y / reference_.y;
  switch (matchMode_) {
    case ScreenMatchMode::Expand:
      return std::min(w, h);
    case ScreenMatchMode::Shrink:
      return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space keeps a 2x wider screen and a 2x narrower one symmetric.
  return std::exp2(std::log2(w) + (std::log2(h) - std::log2(w)) * match_);
}

}  // namespace engine
