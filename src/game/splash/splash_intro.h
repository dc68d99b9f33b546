#pragma once
// The splash's intro, played once when the splash runs: a monster rises behind the night city,
// its eyes light up, it swings its claw through the skyline (the attack cue), the game's title
// slams in with its tagline, and the splash leaves for the laboratory at the end.
//
// The look is scene content: the scene builder makes the pieces and hands them over with Setup.
// Every piece is optional; a missing one is simply not animated.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace Splash {

class SplashCatScene;

struct SplashIntroParts {
  engine::Handle<engine::RectTransform> monster;  // rises to its place from below the skyline
  engine::Handle<engine::RectTransform> arm;      // swings about its pivot
  std::vector<engine::Handle<engine::Graphic>> eyes;
  engine::Handle<engine::RectTransform> skyline;               // shakes at the hit
  std::vector<engine::Handle<engine::RectTransform>> knocked;  // buildings the claw knocks over
  engine::Handle<engine::Graphic> flash;                       // white flash of the hit
  engine::Handle<engine::RectTransform> title;                 // grows in from nothing
  engine::Handle<engine::Graphic> tagline;                     // fades in under the title
};

class SplashIntro : public engine::Component {
 public:
  // The loader's curtain lifts off the splash first.
  static constexpr float START_DELAY = 0.6f;
  static constexpr float RISE_DURATION = 1.2f;
  static constexpr float RISE_DEPTH = 700;  // how far below its place the monster starts
  static constexpr float ATTACK_AT = 2.1f;  // from the start of the intro
  static constexpr float SWING_DURATION = 0.28f;
  // Degrees about the arm's pivot: raised, then down through the buildings on its side.
  static constexpr float SWING_FROM = -15;
  static constexpr float SWING_TO = -125;
  static constexpr float TITLE_AT = 2.7f;
  static constexpr float TAGLINE_AT = 3.4f;
  // When the splash leaves for the laboratory.
  static constexpr float LENGTH = 5.4f;

  void Setup(SplashCatScene& director, SplashIntroParts parts);

  void Start() override;
  void OnDestroy() override;

  bool IsPlaying() const;

 private:
  void PrepareFirstFrame();
  void Hit();

  engine::Handle<SplashCatScene> _director;
  SplashIntroParts _parts;
  engine::Sequence _sequence;
};

}  // namespace Splash
