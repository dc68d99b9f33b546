#pragma once
// A decoded sound: 16-bit PCM samples, interleaved by channel. Clips are loaded once and shared.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  std::size_t FrameCount() const;
  // Seconds of sound.
  float Length() const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
