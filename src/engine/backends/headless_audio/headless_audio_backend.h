#pragma once
// Silent audio for --headless runs, bots and tests: voices exist and take their clips, but no
// sound reaches a device. The audio service still plays every source for its clip's length in
// frame time, so the game sees sounds start and end exactly as with a real device.

#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace engine {

class HeadlessAudioBackend : public AudioBackend {
 public:
  struct Voice {
    ClipRef clip;
    bool playing = false;
    bool loop = false;
    VoiceMix mix;
  };

  const char* Name() const override { return "headless"; }
  bool IsAudible() const override { return false; }
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Start(VoiceId voice, const ClipRef& clip, float offsetSeconds, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Mix(VoiceId voice, const VoiceMix& mix) override;
  void Suspend(bool suspended) override { suspended_ = suspended; }

  // What each voice was last told, for tools and tests.
  bool IsSuspended() const { return suspended_; }
  const Voice* Find(VoiceId voice) const;
  std::size_t VoiceCount() const { return voices_.size(); }

 private:
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  bool suspended_ = false;
};

}  // namespace engine
