#pragma once
// One pooled sound player, on an object of the "[AudioController]" root that also carries the
// sound emitter it drives. AudioController::CreatePlayer hands it out initialised with a clip;
// the setters (which chain) configure it, Play starts it, and it goes back to the pool by itself
// when a non-looping sound ends or when Stop is called.
//
// A stopped player is replaced by a fresh one on the same object, so no callback, routine or
// setting of one use survives into the next. Keep an engine::Handle<AudioPlayer> to a player you
// hold across frames: it reads as empty once the player was replaced, and until then every call
// on the stopped player does nothing.

#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/core/audio/audio_group.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace Core::Audio {

class AudioPlayer : public engine::Component {
 public:
  AudioPlayer() = default;
  AudioPlayer(const AudioPlayer&) = delete;

  // Raised once, when the player has stopped; the controller then replaces it.
  engine::Event<AudioPlayer&> OnNeedDestroy;

  // Takes the emitter of its object, forgets every callback, stops the emitter and resets every
  // setting (group Sound, no loop, custom volume 1, Type2D, no target, distances 0) before it
  // sets the clip.
  AudioPlayer& Init(engine::ClipRef clip);
  AudioPlayer& SetGroup(AudioGroup group);
  AudioPlayer& SetCustomVolume(float volume);
  AudioPlayer& SetLoop(bool loop);
  AudioPlayer& SetSource(SourceType type);
  // What a Type3D player follows; null follows nothing.
  AudioPlayer& SetTarget(engine::Transform* target);
  AudioPlayer& SetMinDistance(float distance);
  AudioPlayer& SetMaxDistance(float distance);
  // Runs once when a non-looping sound ends by itself (never for a looping one, never on Stop).
  AudioPlayer& OnComplete(std::function<void()> callback);
  // Starts the sound after `delay` seconds of game time. Ignored while the sound plays.
  AudioPlayer& Play(float delay = 0);
  // Stops the sound (or cancels a delayed start) and releases the player.
  void Stop();
  // Emitter volume = custom volume x the group's stored volume x the group's base volume.
  void UpdateVolume();

  engine::ClipRef AudioClip() const;
  SourceType GetSourceType() const { return _sourceType; }
  AudioGroup GetAudioGroup() const { return _group; }
  float CustomVolume() const { return _customVolume; }
  bool IsPlaying() const;
  bool IsLoop() const { return _isLoop; }
  engine::Transform* Target() const;
  // Holds no clip: the pool may hand it out.
  bool IsFree() const { return !AudioClip(); }
  // Stopped and about to be replaced.
  bool IsReleased() const { return _released; }

  void LateUpdate() override;

 private:
  engine::Routine PlayRoutine(float delay);
  engine::AudioSource* Emitter() const;

  engine::Handle<engine::AudioSource> _audioSource;
  std::vector<std::function<void()>> _onComplete;
  SourceType _sourceType = SourceType::Type2D;
  AudioGroup _group = AudioGroup::Sound;
  float _customVolume = 1;
  bool _isLoop = false;
  engine::Handle<engine::GameObject> _target;
  engine::RoutineHandle _playRoutine;
  bool _released = false;
};

}  // namespace Core::Audio
