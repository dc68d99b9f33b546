#pragma once
// Sound through OpenAL. Distances are not left to OpenAL: the audio service computes each
// source's gain and hands over its position relative to the listener, so every source is a
// listener-relative OpenAL source without distance attenuation. Without a usable device (or when
// the device goes away) it says so once in the log and carries on silently.

#include <memory>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace engine {

class OpenAlAudioBackend : public AudioBackend {
 public:
  OpenAlAudioBackend();
  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  const char* Name() const override { return "openal"; }
  bool IsAudible() const override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Start(VoiceId voice, const ClipRef& clip, float offsetSeconds, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Mix(VoiceId voice, const VoiceMix& mix) override;
  void EndFrame() override;
  void Suspend(bool suspended) override;

 private:
  struct Device;
  bool Ready();
  unsigned BufferFor(const ClipRef& clip);
  void GoSilent(const char* why);

  std::unique_ptr<Device> device_;
};

}  // namespace engine
