/*
 * Merges the opacity and input flags of nested groups into one state by walking from an object up
 * to its root.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

CanvasGroup::Effective CanvasGroup::For(const GameObject& object) {
  Effective e;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const auto* g = t->GetGameObject().GetComponent<CanvasGroup>();
    if (!g || !g->IsEnabled()) continue;
    e.alpha *= g->alpha_;
    e.interactable = e.interactable && g->interactable_;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
    // Tested after the merge, so a group that ignores its parents still counts itself.
    if (g->ignoreParentGroups_) break;
  }
  return e;
}

}  // namespace engine
