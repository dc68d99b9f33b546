/*
 * Records what each voice was last told instead of playing it. Calls for an id that is not held do
 * nothing, so a late Stop or Mix after DestroyVoice is harmless.
 */
#include "engine/backends/headless_audio/headless_audio_backend.h"

namespace engine {

VoiceId HeadlessAudioBackend::CreateVoice() {
  VoiceId id = next_++;
  // Steps over kNoVoice when the counter wraps round.
  if (next_ == kNoVoice) next_ = 1;
  voices_[id] = Voice{};
  return id;
}

void HeadlessAudioBackend::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

void HeadlessAudioBackend::Start(VoiceId voice, const ClipRef& clip, float, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.clip = clip;
  // Stays set until Stop, since nothing here counts time; the start offset is dropped.
  it->second.playing = true;
  it->second.loop = loop;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void HeadlessAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void HeadlessAudioBackend::Mix(VoiceId voice, const VoiceMix& mix) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.mix = mix;
}

// The pointer holds until that voice is destroyed; adding others does not move it.
const HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
