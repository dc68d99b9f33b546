#pragma once
// A looping positional sound that plays while its object is enabled: _soundName from the audio
// pool, attached to the object, heard up to MAX_DISTANCE away at half volume.

#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/core/audio/audio_player.h"

namespace Game::Player {

class PlayLoopSound : public engine::Component {
 public:
  static constexpr float MAX_DISTANCE = 50;
  static constexpr float VOLUME = 0.5f;

  static void Fields(engine::FieldList<PlayLoopSound>& f) {
    f.Add("_soundName", &PlayLoopSound::_soundName);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _soundName;
  engine::Handle<Core::Audio::AudioPlayer> _player;
};

}  // namespace Game::Player
