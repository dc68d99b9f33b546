/*
 * Turns one of four triggers into a call of Play, which picks a name, gets a player from
 * AudioController and hands it this component's settings. The trigger handlers check _playType, so
 * a component answers to one trigger, while Play itself can be called by other code at any time.
 * _isPlaying is raised at the start of Play and lowered by the player's completion callback or by
 * a failed start; taps and the particle watcher read it to hold off a second sound.
 */
#include "game/core/audio/play_audio_file.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_player.h"

namespace Core::Audio {

PlayAudioFile::PlayAudioFile(const PlayAudioFile& other)
    : Component(other),
      _sourceType(other._sourceType),
      _audioFileType(other._audioFileType),
      _playType(other._playType),
      _startDelay(other._startDelay),
      _customVolume(other._customVolume),
      _loop(other._loop),
      _minDistance(other._minDistance),
      _maxDistance(other._maxDistance),
      _audioFileNames(other._audioFileNames) {}

AudioPlayer* PlayAudioFile::CurrentPlayer() const { return _currentPlayer.Get(); }

void PlayAudioFile::Awake() {
  if (_playType != PlayType::OnClickButton) return;
  _button = GetComponent<engine::Button>();
  if (engine::Button* button = _button.Get()) {
    _buttonToken = button->OnClick.Subscribe(engine::Bound(*this, &PlayAudioFile::Play));
  }
}

void PlayAudioFile::OnDestroy() {
  // The handle is set only when Awake found a button for OnClickButton, so with the other play
  // types there is nothing to undo.
  if (engine::Button* button = _button.Get()) button->OnClick.Unsubscribe(_buttonToken);
}

void PlayAudioFile::FindParticleSystem() {
  engine::ParticleSystem* system = GetComponent<engine::ParticleSystem>();
  // An effect on the object itself wins; the objects below are searched only when it has none.
  if (!system) system = GetComponentInChildren<engine::ParticleSystem>(true);
  _particleSystem = system;
}

void PlayAudioFile::OnEnable() {
  // Must come before Start, where WatchParticles begins to read the handle.
  FindParticleSystem();
  if (_playType == PlayType::OnActivate) Play();
}

void PlayAudioFile::Start() { StartRoutine(WatchParticles()); }

engine::Routine PlayAudioFile::WatchParticles() {
  if (_playType != PlayType::OnPlayParticle) co_return;
  // A missing effect counts as not playing, so the routine then simply keeps waiting.
  auto effectPlaying = [this] {
    engine::ParticleSystem* system = _particleSystem.Get();
    return system && system->IsPlaying();
  };
  for (;;) {
    co_await engine::WaitUntil{effectPlaying};
    // The wait that follows needs both the effect stopped and _isPlaying lowered, so an effect
    // that restarts while its sound still runs adds no second one.
    Play();
    // One sound per start of the effect, however long it plays.
    co_await engine::WaitUntil{[this, effectPlaying] { return !effectPlaying() && !_isPlaying; }};
  }
}

void PlayAudioFile::OnPointerDown(const engine::PointerEventData&) {
  if (_playType == PlayType::OnClickCollider && !_isPlaying) Play();
}

void PlayAudioFile::Play() {
  _isPlaying = true;
  // Done before the new player is created, so the new track is not among those stopped.
  if (_audioFileType == AudioGroup::Music)
    for (AudioPlayer* music : AudioController::FindPlayers(AudioGroup::Music)) music->Stop();
  if (_sourceType == SourceType::Type2D) _maxDistance = 0;
  if (_audioFileNames.empty()) {
    engine::Log::Error(
        engine::Log::Cat("PlayAudioFile on \"", GetGameObject().Name(), "\" has no sounds"));
    _isPlaying = false;
    return;
  }
  // Relies on Range leaving out its upper bound: with three names the index is 0, 1 or 2.
  const auto& name = _audioFileNames[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(_audioFileNames.size())))];
  AudioPlayer* player = AudioController::CreatePlayer(name);
  _currentPlayer = player;
  if (!player) {
    // Nothing to wait for: a missing clip must not keep this sound "playing" for ever.
    _isPlaying = false;
    return;
  }
  // The completion callback is attached before Play, so the end of the sound cannot be missed.
  player->SetSource(_sourceType)
      .SetGroup(_audioFileType)
      .SetCustomVolume(_customVolume)
      .SetLoop(_loop)
      .SetTarget(&GetTransform())
      .SetMinDistance(_minDistance)
      .SetMaxDistance(_maxDistance)
      .OnComplete(engine::Bound(*this, [](PlayAudioFile& sound) { sound._isPlaying = false; }))
      .Play(_startDelay);
}

void PlayAudioFile::OnDisable() {
  // A sound that does not loop is left to play out after the object is disabled.
  if (!_loop) return;
  if (AudioPlayer* player = _currentPlayer.Get()) player->Stop();
}

}  // namespace Core::Audio
