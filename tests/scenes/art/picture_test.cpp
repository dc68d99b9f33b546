// A picture covers each pixel by as many of its 4 x 4 samples as lie in the shape, although it
// samples only pixels on an edge: checked against sampling every pixel, for shapes whose edges are
// thin, sharp, curved, outside the picture or smaller than a pixel.

#include "scenes/art/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace Scenes::Art {
namespace {

using engine::Color;
using engine::Vector2;
using Shape = std::function<float(const Vector2&)>;

// The units say what the shape is asked in: fractions of the picture from 0 to 1, or pixels. A
// shape answers zero or less for a point inside it.
struct Case {
  const char* name;
  int width, height;
  Picture::Units units;
  Shape shape;
};

// The alpha every pixel gets from white paint on a clear picture, sampling all 16 points of every
// pixel. A picture is at least a pixel each way.
std::vector<std::uint8_t> SampledAlphas(const Case& c) {
  // Filled row by row from y = 0, the order in which the painted bytes are later compared by
  // index.
  std::vector<std::uint8_t> alphas;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          // Samples sit at the centres of a 4 x 4 grid, 0.125, 0.375, 0.625 and 0.875 into the
          // pixel. Changing this arithmetic can tip a sample that lies right on an edge, and the
          // test allows no differing pixel.
          Vector2 p{(x + (sx + 0.5f) / 4) / c.width, (y + (sy + 0.5f) / 4) / c.height};
          if (c.units == Picture::Units::Pixels) p = {p.x * c.width, p.y * c.height};
          hits += c.shape(p) <= 0 ? 1 : 0;
        }
      // Eight hits give 127.5, which lround takes away from zero to 128; cutting off the fraction
      // would give 127.
      alphas.push_back(static_cast<std::uint8_t>(std::lround(hits / 16.0f * 255)));
    }
  return alphas;
}

std::vector<std::uint8_t> PaintedAlphas(const Case& c) {
  Picture picture(c.width, c.height, c.units);
  picture.Fill(Color::White(), c.shape);
  const engine::SpritePtr sprite = picture.ToSprite();
  const auto& rgba = sprite->GetTexture()->Pixels();
  std::vector<std::uint8_t> alphas;
  // Four bytes a pixel in the order RGBA, so the alphas are at 3, 7, 11 and so on.
  for (std::size_t i = 3; i < rgba.size(); i += 4) alphas.push_back(rgba[i]);
  return alphas;
}

TEST(PictureTest, EachPixelIsCoveredAsItsSixteenSamplesSay) {
  using Units = Picture::Units;
  // Outer and inner corners take turns, which makes the outline concave. The star's lambda holds
  // this list by reference, so it must outlive the cases.
  const std::vector<Vector2> star = {{0.5f, 0.95f}, {0.6f, 0.6f},  {0.95f, 0.6f}, {0.67f, 0.4f},
                                     {0.8f, 0.05f}, {0.5f, 0.27f}, {0.2f, 0.05f}, {0.33f, 0.4f},
                                     {0.05f, 0.6f}, {0.4f, 0.6f}};
  const Case cases[] = {
      {"disc", 64, 64, Units::Fractions,
       [](const Vector2& p) {
         return Circle(p, {0.5f, 0.5f}, 0.45f);
       }},
      {"bar thinner than a pixel", 64, 48, Units::Fractions,
       [](const Vector2& p) {
         // 0.003 is about 0.19 pixel across and 0.14 down, so whole pixels can lie on the bar
         // without their centres being in it.
         return Bar(p, {0.1f, 0.2f}, {0.9f, 0.7f}, 0.003f);
       }},
      {"star", 80, 80, Units::Fractions, [&](const Vector2& p) { return Polygon(p, star); }},
      {"wide box in pixels", 170, 17, Units::Pixels,
       [](const Vector2& p) {
         // Centre and half size are equal, so the box fills the picture and its straight sides lie
         // on the border; only the corners are cut.
         return RoundRect(p, {85, 8.5f}, {85, 8.5f}, 8);
       }},
      {"pill of a few pixels", 9, 5, Units::Pixels,
       [](const Vector2& p) {
         return RoundRect(p, {4.5f, 2.5f}, {4.5f, 2.5f}, 2.5f);
       }},
      {"dot smaller than a pixel", 16, 16, Units::Pixels,
       [](const Vector2& p) {
         // Only the samples at (7.125, 9.625) and (7.375, 9.625) lie within 0.2 of the centre, so
         // a single pixel shows, with alpha 2 / 16 * 255, rounded to 32.
         return Circle(p, {7.3f, 9.6f}, 0.2f);
       }},
      {"disc mostly outside", 40, 30, Units::Fractions,
       [](const Vector2& p) {
         return Circle(p, {1.1f, -0.2f}, 0.6f);
       }},
      {"ring less a quarter, and a dot", 96, 96, Units::Fractions,
       [](const Vector2& p) {
         const Vector2 d = p - Vector2(0.5f, 0.5f);
         const float ring = Intersection(0.2f - glm::length(d), glm::length(d) - 0.4f);
         // Intersection(d.x, d.y) is negative where both are, so its negation cuts away the
         // quarter towards (0, 0). The dot is joined on in that gap.
         return Union(Intersection(ring, -Intersection(d.x, d.y)), Circle(p, {0.2f, 0.2f}, 0.05f));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sampled = SampledAlphas(c);
    const auto painted = PaintedAlphas(c);
    // This has to stop the test, since the loop below reads both lists by one index.
    ASSERT_EQ(painted.size(), sampled.size());
    int differing = 0;
    for (std::size_t i = 0; i < sampled.size(); ++i) differing += painted[i] != sampled[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // Two blank pictures would agree as well, so the shape must leave a mark.
    EXPECT_TRUE(std::any_of(painted.begin(), painted.end(), [](std::uint8_t a) { return a > 0; }))
        << "the shape shows";
  }
}

TEST(PictureTest, ASizeUnderAPixelIsLoggedAndMadeOnePixel) {
  // The capture has to exist before the picture, whose constructor is given the bad size.
  engine::LogCapture log;
  Picture picture(0, 3);
  // The farthest corner is about 0.71 from the centre, inside the radius of 1, so all samples hit
  // and the pixel is plain white.
  picture.Fill(Color::White(), [](const Vector2& p) { return Circle(p, {0.5f, 0.5f}, 1); });
  const engine::SpritePtr sprite = picture.ToSprite();
  EXPECT_TRUE(log.ContainsError("a picture of 0 x 3 pixels"));
  EXPECT_EQ(sprite->GetTexture()->Width(), 1);
  EXPECT_EQ(sprite->GetTexture()->Height(), 3);
  EXPECT_EQ(sprite->GetTexture()->GetPixel(0, 1), Color::White());
}

}  // namespace
}  // namespace Scenes::Art
