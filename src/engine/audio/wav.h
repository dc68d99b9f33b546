#pragma once
// RIFF/WAVE files of 8- or 16-bit integer PCM, mono or stereo: the format of every clip the
// game ships. Reading checks every chunk size against the data actually present.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

// nullopt when the bytes are not a supported WAV file; `error` then says why.
std::optional<WavData> DecodeWav(std::string_view bytes, std::string* error = nullptr);
// 16-bit PCM.
std::string EncodeWav(const WavData& data);

}  // namespace engine
