/*
 * Holds decoded samples and derives frame count and length from them.
 */
#include "engine/audio/audio_clip.h"

namespace engine {

// Rate and channel count are at least 1, so the divisions below never divide by zero.
AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)) {}

// Drops an incomplete last frame: 7 stereo samples make 3 frames.
std::size_t AudioClip::FrameCount() const {
  return samples_.size() / static_cast<std::size_t>(channels_);
}

float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(FrameCount()) / sampleRate_);
}

}  // namespace engine
