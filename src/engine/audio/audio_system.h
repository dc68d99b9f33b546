#pragma once
// The world's sound service: it owns the backend, keeps the playback of every active
// AudioSource (delays, position in the clip, the end of non-looping clips) in unscaled frame time,
// and mixes each source for the active AudioListener once per frame in the simulation step.

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  AudioBackend& Backend() { return *backend_; }
  float MasterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume) { masterVolume_ = volume; }

  AudioListener* ActiveListener() const;
  std::size_t SourceCount() const { return sources_.size(); }
  std::size_t PlayingCount() const;

  void OnSimulate(World& world) override;

  // The game is in the background: the device is told to hold every voice; the sources' playback
  // does not advance because the world does not step meanwhile.
  void SetSuspended(bool suspended);
  bool IsSuspended() const { return suspended_; }

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Add(AudioListener& listener);
  void Remove(AudioListener& listener);
  void StopVoice(AudioSource& source);
  void Advance(AudioSource& source, float dt);
  void MixSource(AudioSource& source, const AudioListener* listener);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;  // enable order; the last one hears
  float masterVolume_ = 1;
  bool suspended_ = false;
};

}  // namespace engine
