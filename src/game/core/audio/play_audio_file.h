#pragma once
// Plays one of its sounds (picked at random) when its object is enabled, when the button on its
// object is clicked, when its object is tapped, or each time a particle effect on its object (or
// below it) starts. Music stops every other music track first, so only one runs.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/core/audio/audio_group.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

namespace Core::Audio {

class AudioPlayer;

class PlayAudioFile : public engine::Component {
 public:
  enum class PlayType {
    OnActivate = 0,
    OnClickButton = 1,
    OnClickCollider = 2,
    OnPlayParticle = 3
  };

  PlayAudioFile() = default;
  // A copy keeps the settings, never the playback or the button subscription.
  PlayAudioFile(const PlayAudioFile& other);

  // ---- set up by the scene ----
  PlayAudioFile& SetSourceType(SourceType type) {
    _sourceType = type;
    return *this;
  }
  PlayAudioFile& SetAudioFileType(AudioGroup group) {
    _audioFileType = group;
    return *this;
  }
  PlayAudioFile& SetPlayType(PlayType type) {
    _playType = type;
    return *this;
  }
  PlayAudioFile& SetStartDelay(float seconds) {
    _startDelay = seconds;
    return *this;
  }
  PlayAudioFile& SetCustomVolume(float volume) {
    _customVolume = volume;
    return *this;
  }
  PlayAudioFile& SetLoop(bool loop) {
    _loop = loop;
    return *this;
  }
  PlayAudioFile& SetMinDistance(float distance) {
    _minDistance = distance;
    return *this;
  }
  PlayAudioFile& SetMaxDistance(float distance) {
    _maxDistance = distance;
    return *this;
  }
  PlayAudioFile& SetAudioFileNames(std::vector<std::string> names) {
    _audioFileNames = std::move(names);
    return *this;
  }

  PlayType GetPlayType() const { return _playType; }
  bool IsPlaying() const { return _isPlaying; }
  AudioPlayer* CurrentPlayer() const;

  void Play();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerDown(const engine::PointerEventData& data) override;

 private:
  engine::Routine WatchParticles();
  void FindParticleSystem();

  SourceType _sourceType = SourceType::Type2D;
  AudioGroup _audioFileType = AudioGroup::Music;
  PlayType _playType = PlayType::OnActivate;
  float _startDelay = 0;
  float _customVolume = 1;
  bool _loop = false;
  float _minDistance = 0;
  float _maxDistance = 100;
  std::vector<std::string> _audioFileNames;
  engine::Handle<engine::ParticleSystem> _particleSystem;
  engine::Handle<engine::Button> _button;
  engine::EventToken _buttonToken;
  bool _isPlaying = false;
  engine::Handle<AudioPlayer> _currentPlayer;
};

}  // namespace Core::Audio
