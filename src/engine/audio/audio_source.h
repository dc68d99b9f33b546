#pragma once
// A sound emitter on a game object. It plays one clip at a time, flat (2D) or from its object's
// world position (3D), heard through the scene's AudioListener. Playback is kept by the world's
// AudioSystem in unscaled frame time, whichever backend makes it audible, so IsPlaying() turns
// false in the frame the clip has played its whole length.

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  enum class State { Stopped, Waiting, Playing };

  AudioSource() = default;
  // Copies the settings, never the playback.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const ClipRef& Clip() const { return clip_; }
  // Changing the clip stops the source.
  void SetClip(ClipRef clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  // Positional (3D) or flat (2D).
  bool Spatial() const { return spatial_; }
  void SetSpatial(bool spatial) { spatial_ = spatial; }
  float MinDistance() const { return minDistance_; }
  void SetMinDistance(float distance) { minDistance_ = distance; }
  float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance) { maxDistance_ = distance; }
  // Plays each time the source becomes active and enabled.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from its beginning (restarting it if it plays). Needs a clip and an active
  // source in a world with an AudioSystem; otherwise nothing happens (with a logged error when
  // the world has no audio service).
  void Play();
  // Starts the clip after that many seconds of unscaled time; Stop() cancels the wait.
  void PlayDelayed(float seconds);
  void Stop();
  // True while the clip sounds (not during the wait of PlayDelayed).
  bool IsPlaying() const { return state_ == State::Playing; }
  State PlaybackState() const { return state_; }
  // Seconds into the clip.
  float Time() const { return time_; }
  // The gain the listener heard in the last frame (volume times distance roll-off).
  float HeardGain() const { return heardGain_; }
  // The backend voice this source plays on (kNoVoice before its first start).
  VoiceId Voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  void Begin(float delay);

  ClipRef clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool spatial_ = false;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  bool playOnAwake_ = false;

  AudioSystem* system_ = nullptr;
  VoiceId voice_ = kNoVoice;
  State state_ = State::Stopped;
  bool startPending_ = false;  // begins in the next simulation step, without advancing
  float delay_ = 0;
  float time_ = 0;
  float heardGain_ = 0;
};

}  // namespace engine
