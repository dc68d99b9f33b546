#pragma once
// Draws sprites lower on the screen in front: the drawing order is the integer part of
// -100 x (world y + offset), given to the sprite itself or to its sorting group. Worked out when
// the component comes alive and again in any frame in which y, the offset or the target changed.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class SpriteRenderer;
class SortingGroup;
}  // namespace engine

namespace Core::Tools::Sprites {

class DynamicSpriteSorting : public engine::Component {
 public:
  enum class TargetRenderer { Sprite = 0, SortingGroup = 1 };

  DynamicSpriteSorting() = default;
  explicit DynamicSpriteSorting(TargetRenderer target, float offsetY = 0)
      : _targetRenderer(target), _offsetY(offsetY) {}
  DynamicSpriteSorting(const DynamicSpriteSorting& other)
      : Component(other), _targetRenderer(other._targetRenderer), _offsetY(other._offsetY) {}

  void SetTargetRenderer(TargetRenderer target) { _targetRenderer = target; }
  void SetOffsetY(float offsetY) { _offsetY = offsetY; }
  static int SortingOrderFor(float y, float offsetY);

  void Awake() override;
  void Update() override;

 private:
  void Apply();

  TargetRenderer _targetRenderer = TargetRenderer::Sprite;
  engine::Handle<engine::SpriteRenderer> _renderer;
  engine::Handle<engine::SortingGroup> _group;
  float _offsetY = 0;
  engine::Vector3 _lastPos{0};
  float _lastOffsetY = 0;
  TargetRenderer _lastTargetRenderer = TargetRenderer::Sprite;
};

}  // namespace Core::Tools::Sprites
