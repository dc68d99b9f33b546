/*
 * Awake finds both possible targets and applies the order once. Update then compares the current
 * y, offset and target with the values Apply stored last, and calls it again only on a difference.
 */
#include "game/core/device/dynamic_sprite_sorting.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace Core::Tools::Sprites {

int DynamicSpriteSorting::SortingOrderFor(float y, float offsetY) {
  // A y of 1.5 with offset 0.25 gives -175; sums closer to zero than 0.01 all give 0.
  return static_cast<int>(-100.0f * (y + offsetY));  // truncated toward zero
}

void DynamicSpriteSorting::Awake() {
  _renderer = GetComponent<engine::SpriteRenderer>();
  _group = GetComponent<engine::SortingGroup>();
  Apply();
}

void DynamicSpriteSorting::Update() {
  const engine::Vector3 position = GetTransform().Position();
  // Moving sideways or in depth does not touch the order.
  if (position.y != _lastPos.y || _offsetY != _lastOffsetY ||
      _targetRenderer != _lastTargetRenderer)
    Apply();
}

void DynamicSpriteSorting::Apply() {
  _lastPos = GetTransform().Position();
  _lastOffsetY = _offsetY;
  _lastTargetRenderer = _targetRenderer;
  const int order = SortingOrderFor(_lastPos.y, _offsetY);
  if (_targetRenderer == TargetRenderer::Sprite) {
    if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSortingOrder(order);
  } else if (engine::SortingGroup* group = _group.Get()) {
    group->SetSortingOrder(order);
  }
}

}  // namespace Core::Tools::Sprites
