#pragma once
// The splash's intro, played once when the splash runs: a monster rises behind the night city,
// its eyes light up, it swings its claw through the skyline (the attack cue), the game's title
// slams in with its tagline, and the splash leaves for the laboratory at the end.
//
// The look is scene content: the scene file makes the pieces and sets the fields below. Every
// piece is optional; a missing one is simply not animated.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/splash/splash_cat_scene.h"


namespace Splash {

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

  static void Fields(engine::FieldList<SplashIntro>& f) {
    f.Add("_director", &SplashIntro::_director);
    f.Add("_monster", &SplashIntro::_monster);
    f.Add("_arm", &SplashIntro::_arm);
    f.Add("_eyes", &SplashIntro::_eyes);
    f.Add("_skyline", &SplashIntro::_skyline);
    f.Add("_knocked", &SplashIntro::_knocked);
    f.Add("_flash", &SplashIntro::_flash);
    f.Add("_title", &SplashIntro::_title);
    f.Add("_tagline", &SplashIntro::_tagline);
  }

  // Sets the intro's opening picture, so that no frame shows the end picture first.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsPlaying() const;

 private:
  void Hit();

  engine::Handle<SplashCatScene> _director;
  engine::Handle<engine::RectTransform> _monster;  // rises to its place from below the skyline
  engine::Handle<engine::RectTransform> _arm;      // swings about its pivot
  std::vector<engine::Handle<engine::Graphic>> _eyes;
  engine::Handle<engine::RectTransform> _skyline;               // shakes at the hit
  std::vector<engine::Handle<engine::RectTransform>> _knocked;  // buildings the claw knocks over
  engine::Handle<engine::Graphic> _flash;                       // white flash of the hit
  engine::Handle<engine::RectTransform> _title;                 // grows in from nothing
  engine::Handle<engine::Graphic> _tagline;                     // fades in under the title
  engine::Sequence _sequence;
};

}  // namespace Splash
