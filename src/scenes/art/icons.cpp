/*
 * Draws the icons from signed distance functions and keeps the resulting sprites in the world's
 * cache. A shape is a function of a point that is negative inside and positive outside; Union
 * joins shapes, Intersection keeps their overlap, and negating a distance turns a shape inside
 * out. Coordinates run from 0 to 1 with y upwards. Fill paints over what is already there, so the
 * order of the calls is the order of the layers: outline first, details last. IconSprite is the
 * way in and calls DrawIcon when the cache has no sprite yet.
 */
#include "scenes/art/icons.h"

#include <array>
#include <cmath>
#include <vector>

#include "scenes/art/picture.h"
#include "scenes/art/world_cache.h"

namespace Scenes::Art {

using engine::Color;
using engine::Vector2;

namespace {

// Empty tag that gives the icons a cache table of their own, so their keys cannot meet those of
// other tables.
struct Icons {};

// Ten corners, 36 degrees apart, alternate between the two radii. The first is an outer tip
// pointing straight up; the sixth, opposite it, is an inner corner.
std::vector<Vector2> StarPoints(const Vector2& c, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = engine::math::kPi / 2 + i * engine::math::kPi / 5;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(c + r * Vector2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

const Color kGold{1.0f, 0.78f, 0.18f, 1};
const Color kGoldDark{0.82f, 0.52f, 0.08f, 1};

// The switch has no default: an icon added to the enum without a case here would come out as a
// blank picture.
engine::SpritePtr DrawIcon(Icon icon) {
  constexpr int kSize = 128;
  Picture pic(kSize, kSize);
  const Vector2 c{0.5f, 0.5f};
  switch (icon) {
    case Icon::Gear: {
      // The gear is filled twice, in ink with grow 0.035 and in white with 0. Growing widens the
      // body and teeth and narrows the hole (0.115 against 0.15), so an ink edge shows on both the
      // outer and the inner rim.
      auto gear = [&](float grow) {
        // The inner lambda copies grow, a parameter that is gone once gear returns; c is a local
        // of DrawIcon and can stay a reference.
        return [&, grow](const Vector2& p) {
          const Vector2 d = p - c;
          const float r = glm::length(d);
          // Eight teeth: wedges from the middle, each 0.2 + grow of its eighth of a turn either
          // side of its middle line. The distance to a wedge is r times the sine of the angle to
          // it (a quarter of a turn at most for these).
          const float a = std::atan2(d.y, d.x) / (2 * engine::math::kPi) * 8;
          // floor, unlike a cast to int, also puts the negative half of atan2's range into 0..1.
          // Straight to the right a and f are 0, so the angle to the wedge is (0.5 - 0.2) * 45 =
          // 13.5 degrees: a gap between teeth.
          const float f = a - std::floor(a);
          const float wedge =
              r * std::sin((std::fabs(f - 0.5f) - (0.2f + grow)) * engine::math::kPi / 4);
          const float teeth = Intersection(r - (0.46f + grow), wedge);
          return Intersection(0.15f - grow - r, Union(r - (0.33f + grow), teeth));
        };
      };
      pic.Fill(kInk, gear(0.035f));
      pic.Fill(Color::White(), gear(0.0f));
      break;
    }
    case Icon::Coin:
      pic.Fill(kGoldDark, [&](const Vector2& p) { return Circle(p, c, 0.46f); });
      // The gold disc sits 0.02 higher than the dark one, which leaves a rim of 0.04 at the top
      // and 0.08 at the bottom, like a thick edge.
      pic.Fill(kGold, [&](const Vector2& p) { return Circle(p, c + Vector2(0, 0.02f), 0.4f); });
      pic.Fill(kGoldDark, [&](const Vector2& p) {
        return RoundRect(p, c + Vector2(0, 0.02f), {0.07f, 0.22f}, 0.06f);
      });
      pic.Fill({1, 1, 1, 0.6f}, [&](const Vector2& p) {
        return Bar(p, {0.3f, 0.55f}, {0.38f, 0.72f}, 0.035f);
      });
      break;
    case Icon::Star:
    case Icon::StarEmpty: {
      const bool full = icon == Icon::Star;
      // Moved down by 0.03 because the upper tip reaches 0.5 above the centre and would otherwise
      // touch the picture's edge. Both star icons share these corners, so swapping one for the
      // other shifts nothing.
      const auto outline = StarPoints(c - Vector2(0, 0.03f), 0.5f, 0.23f);
      const auto body = StarPoints(c - Vector2(0, 0.03f), 0.41f, 0.185f);
      pic.Fill(full ? kGoldDark : Color{0.25f, 0.22f, 0.32f, 1},
               [&](const Vector2& p) { return Polygon(p, outline); });
      pic.Fill(full ? kGold : Color{0.45f, 0.42f, 0.55f, 1},
               [&](const Vector2& p) { return Polygon(p, body); });
      break;
    }
    case Icon::Chest: {
      const Color wood{0.62f, 0.34f, 0.14f, 1};
      const Color woodDark{0.4f, 0.2f, 0.08f, 1};
      pic.Fill(woodDark, [&](const Vector2& p) {
        return RoundRect(p, {0.5f, 0.38f}, {0.44f, 0.28f}, 0.06f);
      });
      pic.Fill(wood, [&](const Vector2& p) {
        return RoundRect(p, {0.5f, 0.38f}, {0.39f, 0.23f}, 0.04f);
      });
      pic.Fill(woodDark, [&](const Vector2& p) {
        return RoundRect(p, {0.5f, 0.72f}, {0.44f, 0.14f}, 0.12f);
      });
      pic.Fill(wood, [&](const Vector2& p) {
        return RoundRect(p, {0.5f, 0.72f}, {0.39f, 0.1f}, 0.09f);
      });
      // Painted after body and lid: the crossband covers y 0.5 to 0.6, where the lid (from 0.58)
      // overlaps the body (up to 0.66).
      pic.Fill(kGold, [&](const Vector2& p) {
        return Union(RoundRect(p, {0.5f, 0.55f}, {0.46f, 0.05f}, 0.02f),
                     Union(RoundRect(p, {0.22f, 0.45f}, {0.04f, 0.35f}, 0.02f),
                           RoundRect(p, {0.78f, 0.45f}, {0.04f, 0.35f}, 0.02f)));
      });
      pic.Fill(kGoldDark, [&](const Vector2& p) {
        return RoundRect(p, {0.5f, 0.5f}, {0.09f, 0.11f}, 0.03f);
      });
      break;
    }
    case Icon::Cards: {
      // Turns the point by -angle into the card's own axes, where the card is an upright
      // rectangle; the card therefore appears turned by +angle.
      auto card = [](Vector2 centre, float angle) {
        return [centre, angle](const Vector2& p) {
          const float s = std::sin(-angle), co = std::cos(-angle);
          const Vector2 d = p - centre;
          const Vector2 q{d.x * co - d.y * s, d.x * s + d.y * co};
          return RoundRect(q, {0, 0}, {0.22f, 0.32f}, 0.05f);
        };
      };
      // The faces are the outlines shrunk: distances measured on the stretched picture shrink
      // by the stretch (its larger way, for the front card).
      pic.Fill(kInk, card({0.4f, 0.52f}, 0.28f));
      pic.Fill({0.55f, 0.35f, 0.85f, 1}, [&](const Vector2& p) {
        return card({0.4f, 0.52f}, 0.28f)(c + (p - c) * 1.08f) / 1.08f;
      });
      pic.Fill(kInk, card({0.6f, 0.47f}, -0.12f));
      // Stretching about the card's own centre by 1.1 and 1.07 cuts the half size from 0.22 x 0.32
      // to about 0.2 x 0.3, so the ink edge is about 0.02 wide on all sides.
      pic.Fill({1.0f, 0.95f, 0.85f, 1}, [&](const Vector2& p) {
        return card({0.6f, 0.47f},
                    -0.12f)({0.6f + (p.x - 0.6f) * 1.1f, 0.47f + (p.y - 0.47f) * 1.07f}) /
               1.1f;
      });
      pic.Fill({0.9f, 0.3f, 0.35f, 1}, [&](const Vector2& p) {
        return Circle(p, {0.6f, 0.5f}, 0.1f);
      });
      break;
    }
    case Icon::Gift: {
      const Color red{0.9f, 0.2f, 0.3f, 1};
      const Color redDark{0.6f, 0.1f, 0.2f, 1};
      pic.Fill(redDark, [&](const Vector2& p) {
        return RoundRect(p, {0.5f, 0.36f}, {0.38f, 0.3f}, 0.05f);
      });
      pic.Fill(red, [&](const Vector2& p) {
        return RoundRect(p, {0.5f, 0.36f}, {0.33f, 0.25f}, 0.03f);
      });
      pic.Fill(redDark, [&](const Vector2& p) {
        return RoundRect(p, {0.5f, 0.66f}, {0.44f, 0.09f}, 0.04f);
      });
      pic.Fill(red, [&](const Vector2& p) {
        return RoundRect(p, {0.5f, 0.66f}, {0.4f, 0.06f}, 0.03f);
      });
      pic.Fill(kGold, [&](const Vector2& p) {
        return Union(RoundRect(p, {0.5f, 0.45f}, {0.07f, 0.39f}, 0.02f),
                     Union(Circle(p, {0.38f, 0.82f}, 0.09f), Circle(p, {0.62f, 0.82f}, 0.09f)));
      });
      break;
    }
    case Icon::Flask: {
      const Color glass{0.85f, 0.95f, 1.0f, 1};
      // Bulb and neck are joined before filling, so no ink line crosses the place where they meet.
      pic.Fill(kInk, [&](const Vector2& p) {
        return Union(Circle(p, {0.5f, 0.36f}, 0.33f),
                     RoundRect(p, {0.5f, 0.72f}, {0.13f, 0.22f}, 0.05f));
      });
      pic.Fill(glass, [&](const Vector2& p) {
        return Union(Circle(p, {0.5f, 0.36f}, 0.28f),
                     RoundRect(p, {0.5f, 0.72f}, {0.08f, 0.2f}, 0.03f));
      });
      // The second distance is negative below y = 0.42, which cuts the bulb's circle off at a
      // level surface.
      pic.Fill({0.35f, 0.9f, 0.4f, 1}, [&](const Vector2& p) {
        return Intersection(Circle(p, {0.5f, 0.36f}, 0.28f), p.y - 0.42f);
      });
      pic.Fill({1, 1, 1, 0.8f}, [&](const Vector2& p) { return Circle(p, {0.4f, 0.3f}, 0.05f); });
      break;
    }
    case Icon::Cross:
      pic.Fill(Color::White(), [&](const Vector2& p) {
        return Union(Bar(p, {0.27f, 0.27f}, {0.73f, 0.73f}, 0.09f),
                     Bar(p, {0.27f, 0.73f}, {0.73f, 0.27f}, 0.09f));
      });
      break;
    case Icon::Back:
      pic.Fill(Color::White(), [&](const Vector2& p) {
        return Union(Bar(p, {0.3f, 0.5f}, {0.75f, 0.5f}, 0.08f),
                     Union(Bar(p, {0.3f, 0.5f}, {0.52f, 0.72f}, 0.08f),
                           Bar(p, {0.3f, 0.5f}, {0.52f, 0.28f}, 0.08f)));
      });
      break;
    case Icon::Hand: {
      // A pointing hand, the index finger up.
      auto hand = [](float grow) {
        return [grow](const Vector2& p) {
          return Union(Bar(p, {0.45f, 0.5f}, {0.45f, 0.88f}, 0.075f + grow),
                       Union(RoundRect(p, {0.52f, 0.36f}, {0.2f + grow, 0.2f + grow}, 0.09f),
                             Bar(p, {0.3f, 0.42f}, {0.22f, 0.56f}, 0.06f + grow)));
        };
      };
      pic.Fill(kInk, hand(0.04f));
      pic.Fill(Color::White(), hand(0.0f));
      pic.Fill({0.8f, 0.8f, 0.85f, 1}, [&](const Vector2& p) {
        return Union(Bar(p, {0.56f, 0.48f}, {0.56f, 0.56f}, 0.02f),
                     Bar(p, {0.64f, 0.44f}, {0.64f, 0.52f}, 0.02f));
      });
      break;
    }
    case Icon::Play: {
      // The corners average to about (0.51, 0.5), so the arrow's weight sits near the middle of
      // the disc although its tip reaches further right.
      const std::array<Vector2, 3> arrow{Vector2{0.4f, 0.28f}, {0.4f, 0.72f}, {0.74f, 0.5f}};
      pic.Fill({0.95f, 0.6f, 0.1f, 1}, [&](const Vector2& p) { return Circle(p, c, 0.46f); });
      pic.Fill(Color::White(), [&](const Vector2& p) { return Polygon(p, arrow); });
      break;
    }
    case Icon::Question:
      pic.Fill(Color::White(), [&](const Vector2& p) {
        // A ring less its lower left quarter, over a stem and a dot.
        const Vector2 d = p - Vector2(0.5f, 0.62f);
        const float r = glm::length(d);
        // Negative only where the point is below the ring's centre and left of x = 0.55. Its
        // negation in the next line cuts that part away: (-0.1, -0.15) from the centre is dropped,
        // (0.15, -0.1) stays.
        const float lowerLeft = Intersection(d.y, d.x - 0.05f);
        const float arc = Intersection(Intersection(0.12f - r, r - 0.24f), -lowerLeft);
        return Union(arc, Union(RoundRect(p, {0.5f, 0.35f}, {0.06f, 0.1f}, 0.03f),
                                Circle(p, {0.5f, 0.15f}, 0.07f)));
      });
      break;
  }
  return pic.ToSprite();
}

}  // namespace

engine::SpritePtr IconSprite(Icon icon) {
  return Once<Icons>(icon, [icon] { return DrawIcon(icon); });
}

}  // namespace Scenes::Art
