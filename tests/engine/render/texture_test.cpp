// A texture's pixels set from colours: the nearest byte of each channel, in order from the bottom
// left, and never past the last pixel.

#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Four bytes a pixel, rows from the bottom up: in a 2 x 2 texture pixel (1, 1) starts at (1 * 2 +
// 1) * 4 = 12.
std::array<std::uint8_t, 4> PixelBytes(const Texture& texture, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * texture.Width() + x) * 4;
  const auto& p = texture.Pixels();
  return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

TEST(TextureTest, SetPixelsFillsFromTheBottomLeftWithTheNearestBytes) {
  Texture texture(2, 2, Color::Black());
  const std::uint64_t version = texture.Version();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Three colours for four pixels: the fourth pixel is left out on purpose, to show that a short
  // list leaves the rest of the texture alone.
  const std::vector<Color> colors = {
      {0.5f, 1, 0, 1},             // halves round up: 127.5 -> 128
      {0.2f, 0.9f, 0.002f, 0.5f},  // 51, 229.5 -> 230, 0.51 -> 1
      {-1, 2, nan, 0.0019f},       // out of range and NaN clamp; 0.48 -> 0
  };
  texture.SetPixels(colors);
  EXPECT_GT(texture.Version(), version) << "set pixels are marked for upload";
  EXPECT_EQ(PixelBytes(texture, 0, 0), (std::array<std::uint8_t, 4>{128, 255, 0, 255}));
  EXPECT_EQ(PixelBytes(texture, 1, 0), (std::array<std::uint8_t, 4>{51, 230, 1, 128}));
  EXPECT_EQ(PixelBytes(texture, 0, 1), (std::array<std::uint8_t, 4>{0, 255, 0, 0}));
  EXPECT_EQ(PixelBytes(texture, 1, 1), (std::array<std::uint8_t, 4>{0, 0, 0, 255}))
      << "pixels past the colours keep what they had";
  // Colour i belongs at x = i % 2, y = i / 2, so the third, i = 2, is the first pixel of the upper
  // row. Both ways of setting pixels must round and clamp alike, NaN included.
  for (int i = 0; i < 3; ++i) {
    Texture one(1, 1);
    one.SetPixel(0, 0, colors[static_cast<std::size_t>(i)]);
    EXPECT_EQ(PixelBytes(one, 0, 0), PixelBytes(texture, i % 2, i / 2)) << "as SetPixel sets it";
  }
}

TEST(TextureTest, SetPixelsLeavesOutColoursPastTheLastPixelWithAnError) {
  LogCapture log;
  Texture texture(1, 2);
  texture.SetPixels(std::vector<Color>(5, Color::White()));
  EXPECT_TRUE(log.ContainsError("5 colours for 2 pixels"));
  // Two pixels of four bytes, all white: the two colours that fit are still written, and the
  // buffer has not grown for the other three.
  EXPECT_EQ(texture.Pixels(), std::vector<std::uint8_t>(8, 255));
}

}  // namespace
}  // namespace engine
