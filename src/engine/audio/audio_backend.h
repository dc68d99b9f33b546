#pragma once
// What the audio service asks of a sound device. The engine keeps every source's playback state
// (started, position, finished) and its gain; a backend only makes that audible. One voice per
// playing source.

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// The mix of one voice for this frame.
struct VoiceMix {
  float gain = 1;  // volume and distance roll-off together, 0..1 and up
  bool positional = false;
  // Where the source is as seen from the listener: +X right, +Y up, +Z ahead.
  Vector3 fromListener{0};
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // Whether sound actually reaches a device.
  virtual bool IsAudible() const = 0;

  // kNoVoice when the device has no voice left (the source then plays silently).
  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  virtual void Start(VoiceId voice, const ClipRef& clip, float offsetSeconds, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void Mix(VoiceId voice, const VoiceMix& mix) = 0;
  // Once per frame after every voice had its mix.
  virtual void EndFrame() {}
  // The game went to the background (true) or came back (false): every voice holds where it is
  // and the device goes quiet, then they all go on from there.
  virtual void Suspend(bool suspended) = 0;
};

}  // namespace engine
