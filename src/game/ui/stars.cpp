/*
 * Swaps empty and filled star objects and scales the whole row, one tween at a time.
 */
#include "game/ui/stars.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"

namespace UI {

void Stars::SetStars(int stars) {
  for (int i = 0; i < COUNT; ++i) {
    // With stars = 2, places 0 and 1 fill; values below 1 fill none, above 2 all.
    const bool filled = i < stars;
    if (engine::GameObject* empty = _starsBG[i].Get()) empty->SetActive(!filled);
    if (engine::GameObject* full = _starsActive[i].Get()) full->SetActive(filled);
  }
}

void Stars::SetVisible(bool visible, bool withAnim) {
  // A tween left running would overwrite the scale set below.
  _scaleTween.Kill();
  const float scale = visible ? 1.0f : 0.0f;
  if (withAnim)
    _scaleTween = engine::tween::Scale(GetTransform(), scale, SCALE_DURATION);
  else
    GetTransform().SetLocalScale(engine::Vector3(scale));
}

void Stars::OnDestroy() { _scaleTween.Kill(); }

}  // namespace UI
