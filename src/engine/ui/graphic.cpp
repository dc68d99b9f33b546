/*
 * Finds a drawn element's rectangle through its game object and bases the canvas lookup and the
 * default hit test on it; without a rectangle there is no canvas and no hit.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
  const RectTransform* rect = GetRectTransform();
  return rect ? rect->GetCanvas() : nullptr;
}

bool Graphic::HitsLocalPoint(const Vector2& point) const {
  const RectTransform* rect = GetRectTransform();
  return rect && rect->GetRect().Contains(point);
}

}  // namespace engine
