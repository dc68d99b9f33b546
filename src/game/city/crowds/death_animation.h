#pragma once
// An ink-splash effect a scene may put on a figure and start from its own events: the body
// (_stickmen) goes, the splash (_splash, an animator asleep until then) turns to face the main
// camera where the figure stood, and the ink sprites (_sprites) spread round it, fading in and
// flattening out over SPREAD_TIME; INK_TIME seconds (real time) later they fade out over
// SPREAD_TIME and go, and the effect's object follows them END_DELAY seconds after that.

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace Game::Stickmens {

class DeathAnimation : public engine::Component {
 public:
  static constexpr float SPREAD_TIME = 0.5f;
  static constexpr float INK_TIME = 2.5f;
  static constexpr float END_DELAY = 0.55f;
  // Ink lands this far from the middle on x and on z, at most.
  static constexpr float INK_SPREAD = 0.5f;
  static constexpr float MIN_INK_SIZE = 1;
  static constexpr float MAX_INK_SIZE = 1.5f;

  static void Fields(engine::FieldList<DeathAnimation>& f) {
    f.Add("_stickmen", &DeathAnimation::_stickmen);
    f.Add("_splash", &DeathAnimation::_splash);
    f.Add("_splashSprite", &DeathAnimation::_splashSprite);
    f.Add("_sprites", &DeathAnimation::_sprites);
  }

  void SetColor(const engine::Color& color);
  void StartSplashDeath();

  void OnDestroy() override;

 private:
  void FadeInk();

  engine::Handle<engine::GameObject> _stickmen;
  engine::Handle<engine::Animator> _splash;
  engine::Handle<engine::SpriteRenderer> _splashSprite;
  std::vector<engine::Handle<engine::SpriteRenderer>> _sprites;
  engine::Tween _inkTimer;
  bool _started = false;
};

}  // namespace Game::Stickmens
