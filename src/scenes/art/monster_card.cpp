#include "scenes/art/monster_card.h"

#include "scenes/art/picture.h"

namespace Scenes::Art {

using engine::Color;
using engine::Vector2;

engine::SpritePtr MonsterCard(const CardLook& look) {
  constexpr int kWidth = 96, kHeight = 128;
  Picture pic(kWidth, kHeight);
  auto px = [](const Vector2& p) { return Vector2{p.x * kWidth, p.y * kHeight}; };
  const Color darker{look.card.r * 0.6f, look.card.g * 0.6f, look.card.b * 0.6f, 1};
  pic.Fill(darker, [&](const Vector2& p) {
    return InRoundRect(px(p), {kWidth / 2.0f, kHeight / 2.0f}, {kWidth / 2.0f, kHeight / 2.0f}, 12);
  });
  pic.Fill(look.card, [&](const Vector2& p) {
    return InRoundRect(px(p), {kWidth / 2.0f, kHeight / 2.0f},
                       {kWidth / 2.0f - 5, kHeight / 2.0f - 5}, 9);
  });
  // Coordinates of the face in card pixels.
  const Vector2 head{48, 60};
  auto at = [&](float x, float y) { return head + Vector2(x, y); };
  const unsigned f = look.features;
  const Color faceDark{look.face.r * 0.75f, look.face.g * 0.75f, look.face.b * 0.75f, 1};
  if (f & CardLook::Wings)
    pic.Fill(faceDark, [&](const Vector2& p) {
      const Vector2 q = px(p);
      return InPolygon(q, {at(-20, 5), at(-46, 30), at(-40, -10)}) ||
             InPolygon(q, {at(20, 5), at(46, 30), at(40, -10)});
    });
  if (f & CardLook::Tentacles)
    pic.Fill(faceDark, [&](const Vector2& p) {
      const Vector2 q = px(p);
      for (int i = -2; i <= 2; ++i)
        if (InBar(q, at(i * 9.0f, -10), at(i * 14.0f, -46), 4.5f)) return true;
      return false;
    });
  if (f & CardLook::Horns)
    pic.Fill({0.95f, 0.9f, 0.75f, 1}, [&](const Vector2& p) {
      const Vector2 q = px(p);
      return InPolygon(q, {at(-22, 14), at(-12, 22), at(-30, 44)}) ||
             InPolygon(q, {at(22, 14), at(12, 22), at(30, 44)});
    });
  if (f & CardLook::Ears)
    pic.Fill(faceDark, [&](const Vector2& p) {
      const Vector2 q = px(p);
      return InPolygon(q, {at(-26, 10), at(-8, 22), at(-24, 42)}) ||
             InPolygon(q, {at(26, 10), at(8, 22), at(24, 42)});
    });
  pic.Fill(look.face, [&](const Vector2& p) { return InCircle(px(p), head, 27); });
  if (f & CardLook::Cap)
    pic.Fill({0.9f, 0.15f, 0.15f, 1}, [&](const Vector2& p) {
      const Vector2 q = px(p);
      return InCircle(q, at(0, 8), 36) && q.y > head.y + 6;
    });
  if (f & CardLook::Bandages)
    pic.Fill(faceDark, [&](const Vector2& p) {
      const Vector2 q = px(p);
      return InCircle(q, head, 27) &&
             (InBar(q, at(-30, 14), at(30, 4), 2.5f) || InBar(q, at(-30, -12), at(30, -4), 2.5f));
    });
  const float eyeY = 4;
  if (look.eyeCount == 1) {
    pic.Fill(Color::White(), [&](const Vector2& p) { return InCircle(px(p), at(0, eyeY), 11); });
    pic.Fill(look.eyes, [&](const Vector2& p) { return InCircle(px(p), at(0, eyeY), 6); });
  } else {
    for (int side : {-1, 1}) {
      pic.Fill(Color::White(),
               [&](const Vector2& p) { return InCircle(px(p), at(side * 10.0f, eyeY), 6.5f); });
      pic.Fill(look.eyes,
               [&](const Vector2& p) { return InCircle(px(p), at(side * 10.0f, eyeY), 3.5f); });
    }
  }
  if (f & CardLook::Beak)
    pic.Fill({1, 0.8f, 0.2f, 1}, [&](const Vector2& p) {
      return InPolygon(px(p), {at(-7, -6), at(7, -6), at(0, -18)});
    });
  else
    pic.Fill(kInk, [&](const Vector2& p) { return InBar(px(p), at(-9, -12), at(9, -12), 2.5f); });
  if (f & CardLook::Fangs)
    pic.Fill(Color::White(), [&](const Vector2& p) {
      const Vector2 q = px(p);
      return InPolygon(q, {at(-7, -12), at(-3, -12), at(-5, -19)}) ||
             InPolygon(q, {at(3, -12), at(7, -12), at(5, -19)});
    });
  return pic.ToSprite();
}

}  // namespace Scenes::Art
