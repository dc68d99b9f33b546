/*
 * Turns a figure into an ink splash that cleans itself up. StartSplashDeath detaches the effect,
 * removes the body and spreads the ink, then two delayed calls follow one another in _inkTimer:
 * the first runs FadeInk, the second destroys the object. SetColor reaches the ink only until
 * FadeInk empties the list.
 */
#include "game/city/crowds/death_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Game::Stickmens {

void DeathAnimation::SetColor(const engine::Color& color) {
  if (engine::SpriteRenderer* splash = _splashSprite.Get()) splash->SetColor(color);
  for (const engine::Handle<engine::SpriteRenderer>& handle : _sprites)
    if (engine::SpriteRenderer* ink = handle.Get()) ink->SetColor(color);
}

void DeathAnimation::StartSplashDeath() {
  // A second call would scatter the ink anew and start a second chain of timers.
  if (_started) return;
  _started = true;
  engine::Transform& self = GetTransform();
  // The splash stays where the figure was, whatever carried it.
  self.SetParent(nullptr);
  self.SetRotation(engine::math::Identity());
  if (engine::Animator* splash = _splash.Get()) {
    splash->SetEnabled(true);
    if (const engine::Camera* camera = engine::Camera::Main()) {
      engine::Transform& t = splash->GetTransform();
      const engine::Vector3 toCamera = camera->GetTransform().Position() - t.Position();
      // A camera at the splash itself gives no direction to look in, so the rotation is left
      // alone.
      if (engine::math::Magnitude(toCamera) > engine::math::kEpsilon)
        t.SetRotation(engine::math::LookRotation(toCamera));
    }
  }
  // Must follow the detaching above: an effect still parented below the body would go with it.
  if (engine::GameObject* body = _stickmen.Get()) engine::Destroy(*body);
  for (const engine::Handle<engine::SpriteRenderer>& handle : _sprites) {
    engine::SpriteRenderer* ink = handle.Get();
    if (!ink) continue;
    engine::Transform& t = ink->GetTransform();
    ink->GetGameObject().SetActive(true);
    t.SetLocalPosition({engine::Random::Range(-INK_SPREAD, INK_SPREAD), t.LocalPosition().y,
                        engine::Random::Range(-INK_SPREAD, INK_SPREAD)});
    ink->SetAlpha(0);
    engine::tween::Value([ink](float a) { ink->SetAlpha(a); }, 0.0f, 1.0f, SPREAD_TIME)
        .SetTarget(*ink);
    const float s = engine::Random::Range(MIN_INK_SIZE, MAX_INK_SIZE);
    // The height gets half the width: a draw of 1.2 ends at (1.2, 0.6, 1.2).
    engine::tween::Scale(t, engine::Vector3(s, s / 2, s), SPREAD_TIME);
  }
  _inkTimer = engine::tween::DelayedCall(INK_TIME, [this] { FadeInk(); }).SetTarget(*this);
}

void DeathAnimation::FadeInk() {
  for (const engine::Handle<engine::SpriteRenderer>& handle : _sprites) {
    engine::SpriteRenderer* ink = handle.Get();
    if (!ink) continue;
    // Starts from the alpha the ink has now, so there is no jump if it is not fully opaque.
    engine::tween::Value([ink](float a) { ink->SetAlpha(a); }, ink->Alpha(), 0.0f, SPREAD_TIME)
        .SetTarget(*ink)
        .OnComplete([ink] { engine::Destroy(ink->GetGameObject()); });
  }
  _sprites.clear();
  // Counted from the start of the fade, so 0.55 s leaves the 0.5 s fades time to end; the object
  // goes about 3.05 s after the splash began.
  _inkTimer = engine::tween::DelayedCall(END_DELAY, [this] {
                engine::Destroy(GetGameObject());
              }).SetTarget(*this);
}

// Both delayed calls capture this component, so a pending one must not outlive it.
void DeathAnimation::OnDestroy() { _inkTimer.Kill(); }

}  // namespace Game::Stickmens
