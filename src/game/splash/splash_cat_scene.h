#pragma once
// The splash scene's director: starts the intro music and the background load of the laboratory
// as soon as the splash runs, plays the intro's attack sound on its cue, and leaves for the
// laboratory when the intro ends (or when the player releases the S key on a keyboard).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/key.h"
#include "game/core/audio/audio_player.h"

namespace Splash {

class SplashCatScene : public engine::Component {
 public:
  static constexpr const char* MUSIC = "Music_levels_4";
  static constexpr float MUSIC_VOLUME = 0.1f;
  static constexpr const char* ATTACK_SOUND = "Arm Swing, Whoosh 6";
  static constexpr const char* NEXT_SCENE = "Labaratory";
  static constexpr engine::KeyCode SKIP_KEY = engine::KeyCode::S;

  // Cue of the intro: the monster's swing.
  void PlayAttack();
  // Marks the run's first laboratory visit ("IsFirstStart" in the run values) and activates the
  // preloaded laboratory. Only the first call counts: a late key press must not mark a visit
  // that the laboratory has already taken in.
  void LoadNextScene();

  // Whether LoadNextScene has run.
  bool HasLeft() const { return _left; }
  Core::Audio::AudioPlayer* Music() const { return _music.Get(); }

  void Start() override;
  void Update() override;

 private:
  engine::Handle<Core::Audio::AudioPlayer> _music;
  bool _left = false;
};

}  // namespace Splash
