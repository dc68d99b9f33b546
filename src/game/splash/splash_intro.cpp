/*
 * Plays the splash animation as one timed sequence. Awake moves the pieces to their opening state,
 * and Start builds a timeline that brings them to their final one, so Start relies on Awake having
 * run. Callbacks on that timeline cue the director's attack sound, call Hit and finally ask the
 * director to leave. Hit starts its own short tweens beside the main sequence, and IsPlaying does
 * not cover them.
 */
#include "game/splash/splash_intro.h"

#include "engine/core/bound.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/splash/splash_cat_scene.h"

namespace Splash {

namespace tween = engine::tween;
using engine::Ease;

namespace {
constexpr float kEyesGlow = 0.25f;
constexpr float kFlashIn = 0.05f;
constexpr float kFlashOut = 0.35f;
constexpr float kFlashAlpha = 0.85f;
constexpr float kFallDuration = 0.7f;
constexpr float kFallDepth = 520;
constexpr float kFallTilt = 62;  // degrees
constexpr float kTitleGrow = 0.55f;
constexpr float kTaglineFade = 0.5f;
constexpr float kBreath = 0.9f;
// The skyline's shake at the hit: x offsets, one every kShakeStep seconds, back to rest.
constexpr float kShake[] = {22, -17, 12, -7, 3, 0};
constexpr float kShakeStep = 0.05f;
}  // namespace

void SplashIntro::Awake() {
  if (engine::RectTransform* monster = _monster.Get()) {
    engine::Vector2 p = monster->AnchoredPosition();
    // Start adds RISE_DEPTH back to find the resting place, so the two must stay paired: a monster
    // placed at y 100 goes to -600 here and rises to 100 again.
    monster->SetAnchoredPosition({p.x, p.y - RISE_DEPTH});
  }
  if (engine::RectTransform* arm = _arm.Get())
    arm->GetTransform().SetLocalEulerAngles({0, 0, SWING_FROM});
  for (auto& eye : _eyes)
    if (eye) eye->SetAlpha(0);
  if (engine::Graphic* flash = _flash.Get()) flash->SetAlpha(0);
  if (engine::RectTransform* title = _title.Get())
    title->GetTransform().SetLocalScale({0, 0, 1});
  if (engine::Graphic* tagline = _tagline.Get()) tagline->SetAlpha(0);
}

void SplashIntro::Start() {
  engine::Sequence s = tween::NewSequence();
  s.SetTarget(*this);
  const float t0 = START_DELAY;

  if (engine::RectTransform* monster = _monster.Get()) {
    const float rest = monster->AnchoredPosition().y + RISE_DEPTH;
    s.Insert(t0, tween::AnchorPosY(*monster, rest, RISE_DURATION).SetEase(Ease::OutCubic));
    engine::Handle<engine::RectTransform> handle(monster);
    // The breathing loops for ever, so it starts from a callback as a tween of its own; inside the
    // sequence it would leave the timeline without an end. The handle is checked because the
    // monster may be gone by then.
    s.InsertCallback(t0 + RISE_DURATION, [handle] {
      if (!handle) return;
      tween::ScaleY(handle->GetTransform(), 1.025f, kBreath)
          .SetEase(Ease::InOutSine)
          .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    });
  }
  // The eyes start just before the rise ends: 0.6 + 1.2 - 0.1 = 1.7 seconds, fully lit at 1.95,
  // well ahead of the attack at 2.7.
  for (auto& eye : _eyes)
    if (eye) s.Insert(t0 + RISE_DURATION - 0.1f, tween::Fade(*eye, 1, kEyesGlow));

  const float attack = t0 + ATTACK_AT;
  if (engine::RectTransform* arm = _arm.Get())
    s.Insert(attack, tween::LocalRotate(arm->GetTransform(), engine::Vector3{0, 0, SWING_TO},
                                        SWING_DURATION)
                         .SetEase(Ease::InCubic));
  s.InsertCallback(attack, engine::Bound(*this, [](SplashIntro& intro) {
                     if (intro._director) intro._director->PlayAttack();
                   }));
  // The hit lands before the swing is over, at 2.7 + 0.224 = 2.924 seconds. With the cubic ease
  // the arm has then covered 0.8 cubed, about half, of its 110 degrees, and is near -71.
  s.InsertCallback(attack + SWING_DURATION * 0.8f, engine::Bound(*this, &SplashIntro::Hit));

  if (engine::RectTransform* title = _title.Get())
    s.Insert(t0 + TITLE_AT,
             tween::Scale(title->GetTransform(), 1.0f, kTitleGrow).SetEase(Ease::OutBack));
  if (engine::Graphic* tagline = _tagline.Get())
    s.Insert(t0 + TAGLINE_AT, tween::Fade(*tagline, 1, kTaglineFade));

  // This falls at 0.6 + 5.4 = 6 seconds, after the tagline has finished fading in at 4.5.
  s.InsertCallback(t0 + LENGTH, engine::Bound(*this, [](SplashIntro& intro) {
                     if (intro._director) intro._director->LoadNextScene();
                   }));
  _sequence = s;
}

// The claw meets the city: a flash, the skyline shakes and the buildings in its way fall.
void SplashIntro::Hit() {
  if (engine::Graphic* flash = _flash.Get()) {
    engine::Sequence f = tween::NewSequence();
    f.Append(tween::Fade(*flash, kFlashAlpha, kFlashIn))
        .Append(tween::Fade(*flash, 0, kFlashOut).SetEase(Ease::OutQuad));
    f.SetTarget(*flash);
  }
  if (engine::RectTransform* skyline = _skyline.Get()) {
    engine::Sequence shake = tween::NewSequence();
    // Read once, before the shake moves anything: every offset is measured from this x, so the
    // steps do not add up and the final 0 returns the skyline exactly. Six steps of 0.05 take 0.3
    // seconds.
    const float rest = skyline->AnchoredPosition().x;
    for (float dx : kShake) shake.Append(tween::AnchorPosX(*skyline, rest + dx, kShakeStep));
    shake.SetTarget(*skyline);
  }
  // They fall away from the monster, the way the claw pushes them, the nearest one furthest.
  float tilt = -kFallTilt;
  for (auto& building : _knocked) {
    if (!building) continue;
    tween::LocalRotate(building->GetTransform(), engine::Vector3{0, 0, tilt}, kFallDuration)
        .SetEase(Ease::InQuad);
    tween::AnchorPosY(*building, building->AnchoredPosition().y - kFallDepth, kFallDuration)
        .SetEase(Ease::InQuad);
    // The order of _knocked sets the tilt: -62 degrees for the first, then -46.5, then about
    // -34.9. An empty entry is skipped without reducing the tilt for the next one.
    tilt *= 0.75f;
  }
}

bool SplashIntro::IsPlaying() const { return _sequence.IsActive(); }

void SplashIntro::OnDestroy() { _sequence.Kill(); }

}  // namespace Splash
