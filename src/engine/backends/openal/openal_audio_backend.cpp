/*
 * Plays voices as OpenAL sources and shares one uploaded buffer among the voices that play the
 * same clip. The calls that act on a voice first ask Ready(), which makes this context current, or
 * answers false once the backend has gone silent. Start() finds or uploads the clip's buffer,
 * Mix() sets gain and position, EndFrame() looks for a lost device and Suspend() pauses and
 * resumes. Silence is one-way: nothing here clears the flag again.
 */
#include "engine/backends/openal/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// Defined here so that the header needs no OpenAL types.
struct OpenAlAudioBackend::Device {
  struct Buffer {
    // Weak, so an upload does not keep its clip in memory, and expiry shows that the address used
    // as the map key may now belong to another clip.
    std::weak_ptr<const AudioClip> clip;
    ALuint name = 0;
  };
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool canSeeDisconnect = false;
  bool silent = false;
  bool reportedNoVoice = false;
  std::unordered_map<const AudioClip*, Buffer> buffers;
  std::vector<ALuint> voices;
  std::vector<ALuint> held;  // the voices that were playing when the game went to the background
};

OpenAlAudioBackend::OpenAlAudioBackend() : device_(std::make_unique<Device>()) {
  device_->device = alcOpenDevice(nullptr);
  if (!device_->device) {
    GoSilent("no audio device could be opened");
    return;
  }
  device_->context = alcCreateContext(device_->device, nullptr);
  if (!device_->context || alcMakeContextCurrent(device_->context) != ALC_TRUE) {
    GoSilent("the audio device refused a context");
    return;
  }
  // ALC_CONNECTED is a valid query only with this extension, so EndFrame() skips its check when it
  // is absent.
  device_->canSeeDisconnect = alcIsExtensionPresent(device_->device, "ALC_EXT_disconnect");
  alDistanceModel(AL_NONE);
  Log::Info(Log::Cat("Audio: playing through \"",
                     alcGetString(device_->device, ALC_DEVICE_SPECIFIER), "\""));
}

// Sources go before buffers because OpenAL refuses to delete a buffer that is still attached to a
// source. The context must be released and destroyed before its device is closed. After a failed
// constructor either handle may be null, hence the two tests.
OpenAlAudioBackend::~OpenAlAudioBackend() {
  if (device_->context) {
    alcMakeContextCurrent(device_->context);
    for (ALuint voice : device_->voices) {
      alSourceStop(voice);
      alSourcei(voice, AL_BUFFER, 0);
      alDeleteSources(1, &voice);
    }
    for (auto& [clip, buffer] : device_->buffers) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
  }
  if (device_->device) alcCloseDevice(device_->device);
}

// The first reason is the one logged; later calls return at once.
void OpenAlAudioBackend::GoSilent(const char* why) {
  if (device_->silent) return;
  device_->silent = true;
  Log::Info(Log::Cat("Audio: ", why, "; the game goes on without sound"));
}

bool OpenAlAudioBackend::IsAudible() const { return !device_->silent; }

bool OpenAlAudioBackend::Ready() {
  if (device_->silent) return false;
  if (alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
  return true;
}

// Returns kNoVoice when silent or when the device has run out of sources. The first alGetError()
// discards an older error, which would otherwise be taken for a failure of alGenSources().
VoiceId OpenAlAudioBackend::CreateVoice() {
  if (!Ready()) return kNoVoice;
  alGetError();
  ALuint voice = 0;
  alGenSources(1, &voice);
  if (alGetError() != AL_NO_ERROR || voice == 0) {
    if (!device_->reportedNoVoice)
      Log::Error("Audio: the device has no voice left; further sounds play silently");
    device_->reportedNoVoice = true;
    return kNoVoice;
  }
  alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(voice, AL_ROLLOFF_FACTOR, 0.0f);
  alSource3f(voice, AL_POSITION, 0, 0, 0);
  device_->voices.push_back(voice);
  return voice;
}

// The voice leaves the list even when silent, so that Suspend() and the destructor do not touch a
// dead name.
void OpenAlAudioBackend::DestroyVoice(VoiceId voice) {
  std::erase(device_->voices, voice);
  if (!Ready()) return;
  ALuint name = voice;
  alSourceStop(name);
  alSourcei(name, AL_BUFFER, 0);
  alDeleteSources(1, &name);
}

// Returns the clip's buffer, uploading it on first use, or 0 when OpenAL reports an error. The raw
// address alone is not proof of identity: an entry whose clip has expired is deleted and the new
// clip is uploaded in its place.
unsigned OpenAlAudioBackend::BufferFor(const ClipRef& clip) {
  auto it = device_->buffers.find(clip.get());
  if (it != device_->buffers.end() && !it->second.clip.expired()) return it->second.name;
  if (it != device_->buffers.end()) {  // a new clip at the address of a released one
    alDeleteBuffers(1, &it->second.name);
    device_->buffers.erase(it);
  }
  alGetError();
  ALuint name = 0;
  alGenBuffers(1, &name);
  const auto& samples = clip->Samples();
  alBufferData(name, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &name);
    Log::Error(Log::Cat("Audio: the device refused the clip \"", clip->Name(), "\""));
    return 0;
  }
  device_->buffers[clip.get()] = Device::Buffer{clip, name};
  return name;
}

void OpenAlAudioBackend::Start(VoiceId voice, const ClipRef& clip, float offsetSeconds, bool loop) {
  if (!clip || !Ready()) return;
  ALuint buffer = BufferFor(clip);
  if (buffer == 0) return;
  // OpenAL rejects a new buffer on a playing source, so the stop comes first. The offset is set
  // after the buffer because it is a position within the attached sound.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(voice, AL_SEC_OFFSET, offsetSeconds);
  alSourcePlay(voice);
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
  if (Ready()) alSourceStop(voice);
}

void OpenAlAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (Ready()) alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::Mix(VoiceId voice, const VoiceMix& mix) {
  if (!Ready()) return;
  alSourcef(voice, AL_GAIN, mix.gain);
  // OpenAL looks down -Z in a right-handed space; ours looks down +Z in a left-handed one.
  if (mix.positional)
    alSource3f(voice, AL_POSITION, mix.fromListener.x, mix.fromListener.y, -mix.fromListener.z);
  else
    alSource3f(voice, AL_POSITION, 0, 0, 0);
}

void OpenAlAudioBackend::EndFrame() {
  if (!Ready() || !device_->canSeeDisconnect) return;
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(device_->device, ALC_CONNECTED, 1, &connected);
  if (connected == ALC_FALSE) GoSilent("the audio device was disconnected");
}

void OpenAlAudioBackend::Suspend(bool suspended) {
  if (!Ready()) return;
  // Only voices that are playing now are noted, so one that had already stopped or finished does
  // not start up on the return from the background.
  if (suspended) {
    device_->held.clear();
    for (ALuint voice : device_->voices) {
      ALint state = AL_STOPPED;
      alGetSourcei(voice, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) device_->held.push_back(voice);
    }
    if (!device_->held.empty())
      alSourcePausev(static_cast<ALsizei>(device_->held.size()), device_->held.data());
  } else {
    // A voice destroyed meanwhile is no longer in the list; the rest play on from where they held.
    std::erase_if(device_->held, [&](ALuint v) {
      return std::find(device_->voices.begin(), device_->voices.end(), v) == device_->voices.end();
    });
    if (!device_->held.empty())
      alSourcePlayv(static_cast<ALsizei>(device_->held.size()), device_->held.data());
    device_->held.clear();
  }
}

}  // namespace engine
