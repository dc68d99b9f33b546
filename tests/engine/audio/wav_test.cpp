#include "engine/audio/wav.h"

#include <gtest/gtest.h>

namespace {

using engine::DecodeWav;
using engine::EncodeWav;
using engine::WavData;

std::string Header(std::uint16_t format, std::uint16_t channels, std::uint16_t bits,
                   std::string data, bool dataFirst = false) {
  auto u32 = [](std::uint32_t v) {
    return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24)};
  };
  auto u16 = [](std::uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
  std::string fmt = "fmt " + u32(16) + u16(format) + u16(channels) + u32(8000) +
                    u32(8000u * channels * bits / 8) + u16(std::uint16_t(channels * bits / 8)) +
                    u16(bits);
  std::string body = "data" + u32(std::uint32_t(data.size())) + data;
  std::string chunks = dataFirst ? body + fmt : fmt + body;
  return "RIFF" + u32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

TEST(Wav, SixteenBitRoundTrip) {
  WavData in{22050, 2, {0, -1, 32767, -32768, 1234, -4321}};
  auto out = DecodeWav(EncodeWav(in));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->sampleRate, 22050);
  EXPECT_EQ(out->channels, 2);
  EXPECT_EQ(out->samples, in.samples);
}

TEST(Wav, EightBitIsWidenedAndOddChunksArePadded) {
  // An odd-sized unknown chunk before the format chunk, padded to an even size.
  std::string file = Header(1, 1, 8, std::string{char(0), char(128), char(255)});
  std::string extra = std::string("LIST") + char(3) + '\0' + '\0' + '\0' + "abc" + '\0';
  file.insert(12, extra);
  auto out = DecodeWav(file);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->samples, (std::vector<std::int16_t>{-32768, 0, 32512}));
}

TEST(Wav, RefusesWhatItCannotPlay) {
  const std::string good = Header(1, 1, 16, std::string(4, '\0'));
  struct Case {
    const char* why;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not riff", "RIFX" + good.substr(4)},
      {"float samples", Header(3, 1, 32, std::string(8, '\0'))},
      {"24-bit", Header(1, 1, 24, std::string(6, '\0'))},
      {"six channels", Header(1, 6, 16, std::string(12, '\0'))},
      {"data before format", Header(1, 1, 16, std::string(4, '\0'), true)},
      {"cut off inside the data", good.substr(0, good.size() - 1)},
      {"no data chunk", good.substr(0, 36)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, &error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
  }
  EXPECT_TRUE(DecodeWav(good));
}

}  // namespace
