/*
 * Converts between the bytes of a RIFF/WAVE file and interleaved 16-bit samples. Decoding walks
 * the chunk list, needs the format chunk before the data chunk and returns at the first data chunk
 * it meets, widening 8-bit samples on the way. Encoding writes one fixed 44-byte header followed
 * by the samples. Numbers are read and written byte by byte, lowest byte first, so the machine's
 * own byte order and alignment do not matter.
 */
#include "engine/audio/wav.h"

#include <cstring>

namespace engine {
namespace {

// Does no bounds check: the caller makes sure that four bytes are present from `at` on.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

std::optional<WavData> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<WavData> DecodeWav(std::string_view bytes, std::string* error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return Fail(error, "not a RIFF/WAVE file");
  WavData out;
  int bits = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(at, 4);
    std::size_t size = ReadU32(bytes, at + 4);
    std::size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap, whereas body
    // + size could where size_t has 32 bits.
    if (size > bytes.size() - body) return Fail(error, "chunk runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) return Fail(error, "format chunk too short");
      std::uint16_t format = ReadU16(bytes, body);
      out.channels = ReadU16(bytes, body + 2);
      out.sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
      bits = ReadU16(bytes, body + 14);
      if (format != 1) return Fail(error, "only integer PCM is supported");
      if (out.channels < 1 || out.channels > 2) return Fail(error, "only mono or stereo");
      if (bits != 8 && bits != 16) return Fail(error, "only 8- or 16-bit samples");
      if (out.sampleRate <= 0 || out.sampleRate > 384000) return Fail(error, "bad sample rate");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return Fail(error, "data before format");
      std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
      std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(out.channels);
      // Only whole frames count: 10 bytes of 16-bit stereo are 10 / 4 = 2 frames, so 4 samples,
      // and the last 2 bytes are dropped.
      std::size_t count = (size / frameBytes) * static_cast<std::size_t>(out.channels);
      out.samples.resize(count);
      for (std::size_t i = 0; i < count; ++i) {
        if (bits == 16) {
          out.samples[i] = static_cast<std::int16_t>(ReadU16(bytes, body + 2 * i));
        } else {
          int u = static_cast<unsigned char>(bytes[body + i]);
          // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
          // 255 becomes 32512.
          out.samples[i] = static_cast<std::int16_t>((u - 128) * 256);
        }
      }
      return out;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

std::string EncodeWav(const WavData& data) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(data.samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(data.channels);
  const auto rate = static_cast<std::uint32_t>(data.sampleRate);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36, plus the samples.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, channels);
  PutU32(out, rate);
  // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
  PutU32(out, rate * channels * 2);
  PutU16(out, static_cast<std::uint16_t>(channels * 2));
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (std::int16_t s : data.samples) PutU16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace engine
