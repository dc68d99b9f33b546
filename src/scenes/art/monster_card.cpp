/*
 * Paints a monster's portrait card from a few colours and feature flags. Shapes are signed
 * distances in pixels, negative inside, with y upwards, and they are layered from back to front:
 * card, parts behind the head, face, then what lies on the face. Moving a Fill therefore changes
 * what hides what.
 */
#include "scenes/art/monster_card.h"

#include <array>
#include <limits>

#include "scenes/art/picture.h"

namespace Scenes::Art {

using engine::Color;
using engine::Vector2;

engine::SpritePtr MonsterCard(const CardLook& look) {
  constexpr int kWidth = 96, kHeight = 128;
  Picture pic(kWidth, kHeight, Picture::Units::Pixels);
  const Vector2 middle{kWidth / 2.0f, kHeight / 2.0f};
  const Color darker{look.card.r * 0.6f, look.card.g * 0.6f, look.card.b * 0.6f, 1};
  // The middle (48, 64) is also half the card's size, so it serves as centre and half extents;
  // taking 5 off the extents below leaves a 5-pixel border.
  pic.Fill(darker, [&](const Vector2& p) { return RoundRect(p, middle, middle, 12); });
  pic.Fill(look.card,
           [&](const Vector2& p) { return RoundRect(p, middle, middle - Vector2(5), 9); });
  // Coordinates of the face in card pixels.
  const Vector2 head{48, 60};
  auto at = [&](float x, float y) { return head + Vector2(x, y); };
  using Triangle = std::array<Vector2, 3>;
  // A pair of triangles, the second the first mirrored across the face.
  auto pair = [&](const Color& color, const Triangle& left) {
    // Mirrors about x = 48: a corner at 28 lands on 68.
    auto mirrored = [&](const Vector2& v) { return Vector2{2 * head.x - v.x, v.y}; };
    const Triangle right{mirrored(left[0]), mirrored(left[1]), mirrored(left[2])};
    pic.Fill(color, [&](const Vector2& p) { return Union(Polygon(p, left), Polygon(p, right)); });
  };
  const unsigned f = look.features;
  const Color faceDark{look.face.r * 0.75f, look.face.g * 0.75f, look.face.b * 0.75f, 1};
  // Wings, tentacles, horns and ears come before the face, so the disc hides their roots.
  if (f & CardLook::Wings) pair(faceDark, {at(-20, 5), at(-46, 30), at(-40, -10)});
  if (f & CardLook::Tentacles)
    pic.Fill(faceDark, [&](const Vector2& p) {
      // Infinity is the neutral start for Union, as a first bar is nearer than that.
      float d = std::numeric_limits<float>::infinity();
      for (int i = -2; i <= 2; ++i)
        d = Union(d, Bar(p, at(i * 9.0f, -10), at(i * 14.0f, -46), 4.5f));
      return d;
    });
  if (f & CardLook::Horns) pair({0.95f, 0.9f, 0.75f, 1}, {at(-22, 14), at(-12, 22), at(-30, 44)});
  if (f & CardLook::Ears) pair(faceDark, {at(-26, 10), at(-8, 22), at(-24, 42)});
  pic.Fill(look.face, [&](const Vector2& p) { return Circle(p, head, 27); });
  if (f & CardLook::Cap)
    pic.Fill({0.9f, 0.15f, 0.15f, 1}, [&](const Vector2& p) {
      // The second distance is negative above y = 66, so only the top of the larger circle remains
      // as a cap.
      return Intersection(Circle(p, at(0, 8), 36), head.y + 6 - p.y);
    });
  if (f & CardLook::Bandages)
    pic.Fill(faceDark, [&](const Vector2& p) {
      // The bars run 30 to either side, past the face's radius of 27; the intersection trims them
      // to its edge.
      return Intersection(Circle(p, head, 27), Union(Bar(p, at(-30, 14), at(30, 4), 2.5f),
                                                     Bar(p, at(-30, -12), at(30, -4), 2.5f)));
    });
  const float eyeY = 4;
  // Any count other than 1 draws two eyes.
  if (look.eyeCount == 1) {
    pic.Fill(Color::White(), [&](const Vector2& p) { return Circle(p, at(0, eyeY), 11); });
    pic.Fill(look.eyes, [&](const Vector2& p) { return Circle(p, at(0, eyeY), 6); });
  } else {
    for (int side : {-1, 1}) {
      const Vector2 eye = at(side * 10.0f, eyeY);
      pic.Fill(Color::White(), [&](const Vector2& p) { return Circle(p, eye, 6.5f); });
      pic.Fill(look.eyes, [&](const Vector2& p) { return Circle(p, eye, 3.5f); });
    }
  }
  // The beak takes the place of the mouth line.
  if (f & CardLook::Beak) {
    const Triangle beak{at(-7, -6), at(7, -6), at(0, -18)};
    pic.Fill({1, 0.8f, 0.2f, 1}, [&](const Vector2& p) { return Polygon(p, beak); });
  } else {
    pic.Fill(kInk, [&](const Vector2& p) { return Bar(p, at(-9, -12), at(9, -12), 2.5f); });
  }
  // Fangs hang from y -12, the height of the mouth line, and go on last to lie over it.
  if (f & CardLook::Fangs) pair(Color::White(), {at(-7, -12), at(-3, -12), at(-5, -19)});
  return pic.ToSprite();
}

}  // namespace Scenes::Art
