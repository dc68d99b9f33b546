/*
 * Builds the laboratory's look in code: materials, unit meshes, model parts, particle systems and
 * anti-aliased sprites. The material, mesh, icon and rounded box functions keep their results in
 * function-local static maps, so equal requests share one object. Those maps are filled without a
 * lock and nothing here removes an entry. Sprites go through a Picture, where shape tests are
 * filled one over another from back to front, then copied to a texture. Models are built by Part,
 * which combines Anchor, UnitMesh and a material that the caller usually gets from a Painter.
 */
#include "scenes/laboratory/lab_art.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"

namespace Scenes::Lab {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// ---- materials ----

using ColorKey = std::tuple<float, float, float, float, float>;
// The fifth number separates materials that share a colour but differ otherwise, such as in glow
// strength or in being lit. Floats are compared exactly, so colours that differ by the smallest
// rounding get separate materials.
ColorKey KeyOf(const Color& c, float extra = 0) { return {c.r, c.g, c.b, c.a, extra}; }

// `make` runs only on a miss, and its result is stored before it is returned. Callers with the
// same key hold the same material, so changing a property through one of them shows on every
// object that uses it.
engine::MaterialPtr Cached(std::map<ColorKey, engine::MaterialPtr>& cache, const ColorKey& key,
                           const std::function<engine::MaterialPtr()>& make) {
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  return cache[key] = make();
}

// Shared by the alpha-blended and the additive materials, which differ in `dst`: OneMinusSrcAlpha
// dims what is behind, One keeps it and adds to it. Depth writing is off so that a see-through
// surface does not hide what is drawn later behind it.
void MakeBlended(engine::Material& m, engine::BlendFactor dst) {
  m.SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::SrcAlpha));
  m.SetInt("_DstBlend", static_cast<int>(dst));
  m.SetInt("_ZWrite", 0);
  m.EnableKeyword("_ALPHABLEND_ON");
  m.SetRenderQueue(engine::render_queue::kTransparent);
}

// Only red and green of the source shade count; its blue and alpha are dropped. White gives (0.6,
// 1.0, 1.0) and black (0.35, 0.8, 1.0), both at alpha 0.55, so two colours that differ only in
// blue share one hologram material.
engine::MaterialPtr HologramMaterial(const Color& c) {
  // Every part in the projector's blue, a little of its own shade kept so the shape reads.
  const Color tint{0.35f + 0.25f * c.r, 0.8f + 0.2f * c.g, 1.0f, 0.55f};
  return SeeThrough(tint, false);
}

// ---- sprites ----

// A picture drawn with shapes, each covered by 4 x 4 samples a pixel. Coordinates are 0..1 across
// the picture, y up.
class Picture {
 public:
  // Starts fully transparent, so whatever no Fill touches stays see-through in the sprite.
  Picture(int width, int height)
      : w_(width), h_(height), px_(static_cast<std::size_t>(w_ * h_), Color::Clear()) {}

  // Paints `color` wherever `inside` holds, on top of earlier fills, so the order of calls is the
  // order of layers. `inside` gets a point in 0..1 coordinates and runs 16 times for each pixel,
  // so it should be cheap and free of side effects.
  template <class Inside>
  void Fill(const Color& color, Inside inside) {
    constexpr int kSub = 4;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx) {
            // Samples sit at the centres of the sub-cells: across 128 pixels the first is at 0.125
            // / 128 and the last at 127.875 / 128, so 0 and 1 themselves are never tested.
            const Vector2 p{(x + (sx + 0.5f) / kSub) / w_, (y + (sy + 0.5f) / kSub) / h_};
            hits += inside(p) ? 1 : 0;
          }
        // The share of samples hit becomes the coverage: 8 of 16 paints the pixel at half the
        // colour's alpha, which smooths the edges.
        if (hits) Over(x, y, color, static_cast<float>(hits) / (kSub * kSub));
      }
  }

  engine::SpritePtr ToSprite() const {
    auto texture = std::make_shared<engine::Texture>(w_, h_);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        texture->SetPixel(x, y, px_[static_cast<std::size_t>(y * w_ + x)]);
    texture->Apply();
    return engine::Sprite::Create(texture);
  }

 private:
  // Source-over blending with colours not premultiplied by alpha. White at coverage 0.5 over a
  // clear pixel gives a = 0.5, out = 0.5 and red 0.5 / 0.5 = 1, so the edge stays pure white at
  // half alpha instead of turning grey.
  void Over(int x, int y, const Color& c, float coverage) {
    Color& d = px_[static_cast<std::size_t>(y * w_ + x)];
    const float a = c.a * coverage;
    const float out = a + d.a * (1 - a);
    // Both layers are fully transparent here; going on would divide by zero.
    if (out <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
    // Alpha is stored last because the three lines above still need the old value.
    d.a = out;
  }

  int w_, h_;
  // Declared after w_ and h_, which the constructor reads to size it. Rows follow one another from
  // the picture's bottom: pixel (x, y) is at y * w_ + x.
  std::vector<Color> px_;
};

// Round only where both axes have the same scale. The square icons can pass 0..1 coordinates; on a
// card of 96 x 128 the point must be turned into pixels first.
bool InCircle(const Vector2& p, const Vector2& c, float r) { return glm::length(p - c) <= r; }

// Compares the distance to an inner rectangle, shrunk by `r`, with `r`. With half (0.44, 0.28) and
// r 0.06, the offset (0.44, 0) gives q = (0.06, -0.22) and distance 0.06, just inside; the sharp
// corner (0.44, 0.28) gives q = (0.06, 0.06) and 0.085, outside. `r` must not exceed the shorter
// half side, or the shape no longer fills its box.
bool InRoundRect(const Vector2& p, const Vector2& c, const Vector2& half, float r) {
  const Vector2 q = glm::abs(p - c) - (half - Vector2(r));
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) <= r;
}

// A rounded bar between two points.
bool InBar(const Vector2& p, const Vector2& a, const Vector2& b, float r) {
  const Vector2 ab = b - a;
  // The nearest point on the segment, as a fraction of its length. Clamping to 0..1 is what rounds
  // the ends. The two ends must differ, since equal ones would divide zero by zero.
  const float t = engine::math::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  return glm::length(p - (a + ab * t)) <= r;
}

// Counts the edges crossed by a ray going right from `p`; an odd count means inside, so the
// corners may run either way round. An empty list gives false.
bool InPolygon(const Vector2& p, const std::vector<Vector2>& poly) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vector2& a = poly[i];
    const Vector2& b = poly[j];
    // The strict test on both ends counts a corner shared by two edges once and skips level edges,
    // which would divide by zero. For the play triangle and p = (0.5, 0.5), the left edge crosses
    // at x 0.4, behind the point, and only one of the edges meeting at (0.74, 0.5) counts: one
    // crossing, inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

std::vector<Vector2> StarPoints(const Vector2& c, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up at 90 degrees and steps by 36, so even corners are the tips and odd ones
    // the notches between them.
    const float angle = engine::math::kPi / 2 + i * engine::math::kPi / 5;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(c + r * Vector2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

const Color kInk{0.12f, 0.1f, 0.18f, 1};
const Color kGold{1.0f, 0.78f, 0.18f, 1};
const Color kGoldDark{0.82f, 0.52f, 0.08f, 1};

// Each case paints dark outlines or backs first and details last. The picture is square, so
// circles stay round in 0..1 coordinates. A value with no case would give a fully transparent
// sprite.
engine::SpritePtr DrawIcon(Icon icon) {
  constexpr int kSize = 128;
  Picture pic(kSize, kSize);
  const Vector2 c{0.5f, 0.5f};
  switch (icon) {
    case Icon::Gear: {
      auto gear = [&](float grow) {
        // `grow` is copied because the returned test outlives the call that made it; `c` can stay
        // a reference, as it lives until DrawIcon returns. A positive `grow` swells the gear in
        // every direction and narrows its hole, which gives the ink outline.
        return [&, grow](const Vector2& p) {
          const Vector2 d = p - c;
          const float r = glm::length(d);
          if (r < 0.15f - grow) return false;
          if (r < 0.33f + grow) return true;
          // The angle measured in eighths of a turn, one for each tooth. floor keeps the fraction
          // in 0..1 for negative angles too: -0.25 gives 0.75. A direction of 22.5 degrees gives
          // 0.5, the middle of a tooth, and 0 degrees gives 0, a gap.
          const float a = std::atan2(d.y, d.x) / (2 * engine::math::kPi) * 8;
          const float f = a - std::floor(a);
          return r < 0.46f + grow && std::fabs(f - 0.5f) < 0.2f + grow;
        };
      };
      pic.Fill(kInk, gear(0.035f));
      pic.Fill(Color::White(), gear(0.0f));
      break;
    }
    case Icon::Coin:
      pic.Fill(kGoldDark, [&](const Vector2& p) { return InCircle(p, c, 0.46f); });
      pic.Fill(kGold, [&](const Vector2& p) { return InCircle(p, c + Vector2(0, 0.02f), 0.4f); });
      pic.Fill(kGoldDark, [&](const Vector2& p) {
        return InRoundRect(p, c + Vector2(0, 0.02f), {0.07f, 0.22f}, 0.06f);
      });
      pic.Fill({1, 1, 1, 0.6f}, [&](const Vector2& p) {
        return InBar(p, {0.3f, 0.55f}, {0.38f, 0.72f}, 0.035f);
      });
      break;
    case Icon::Star:
    case Icon::StarEmpty: {
      const bool full = icon == Icon::Star;
      // The centre is lowered because a star reaches further up than down: the top tip lands at
      // 0.97 and the lower tips near 0.07, where an unmoved star would touch the top edge.
      const auto outline = StarPoints(c - Vector2(0, 0.03f), 0.5f, 0.23f);
      const auto body = StarPoints(c - Vector2(0, 0.03f), 0.41f, 0.185f);
      pic.Fill(full ? kGoldDark : Color{0.25f, 0.22f, 0.32f, 1},
               [&](const Vector2& p) { return InPolygon(p, outline); });
      pic.Fill(full ? kGold : Color{0.45f, 0.42f, 0.55f, 1},
               [&](const Vector2& p) { return InPolygon(p, body); });
      break;
    }
    case Icon::Chest: {
      const Color wood{0.62f, 0.34f, 0.14f, 1};
      const Color woodDark{0.4f, 0.2f, 0.08f, 1};
      pic.Fill(woodDark, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.38f}, {0.44f, 0.28f}, 0.06f);
      });
      pic.Fill(wood, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.38f}, {0.39f, 0.23f}, 0.04f);
      });
      pic.Fill(woodDark, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.72f}, {0.44f, 0.14f}, 0.12f);
      });
      pic.Fill(wood, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.72f}, {0.39f, 0.1f}, 0.09f);
      });
      // The level band spans y 0.5 to 0.6 and so covers the lid's lower edge at 0.58; the lock
      // comes after it to lie on top.
      pic.Fill(kGold, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.55f}, {0.46f, 0.05f}, 0.02f) ||
               InRoundRect(p, {0.22f, 0.45f}, {0.04f, 0.35f}, 0.02f) ||
               InRoundRect(p, {0.78f, 0.45f}, {0.04f, 0.35f}, 0.02f);
      });
      pic.Fill(kGoldDark, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.5f}, {0.09f, 0.11f}, 0.03f);
      });
      break;
    }
    case Icon::Cards: {
      auto card = [](Vector2 centre, float angle) {
        return [centre, angle](const Vector2& p) {
          // Turns the point back by the card's angle instead of turning the card, so the upright
          // rectangle test can be used. A positive angle leans the card anticlockwise: 0.28 is
          // about 16 degrees.
          const float s = std::sin(-angle), co = std::cos(-angle);
          const Vector2 d = p - centre;
          const Vector2 q{d.x * co - d.y * s, d.x * s + d.y * co};
          return InRoundRect(q, {0, 0}, {0.22f, 0.32f}, 0.05f);
        };
      };
      pic.Fill(kInk, card({0.4f, 0.52f}, 0.28f));
      // Pushing the tested point outwards shrinks the shape: a factor of 1.08 draws the card at
      // about 93% of its size, leaving the ink below visible as a rim. The front card does the
      // same with a factor for each axis.
      pic.Fill({0.55f, 0.35f, 0.85f, 1}, [&](const Vector2& p) {
        return card({0.4f, 0.52f}, 0.28f)(c + (p - c) * 1.08f);
      });
      pic.Fill(kInk, card({0.6f, 0.47f}, -0.12f));
      pic.Fill({1.0f, 0.95f, 0.85f, 1}, [&](const Vector2& p) {
        return card({0.6f, 0.47f},
                    -0.12f)({0.6f + (p.x - 0.6f) * 1.1f, 0.47f + (p.y - 0.47f) * 1.07f});
      });
      pic.Fill({0.9f, 0.3f, 0.35f, 1}, [&](const Vector2& p) {
        return InCircle(p, {0.6f, 0.5f}, 0.1f);
      });
      break;
    }
    case Icon::Gift: {
      const Color red{0.9f, 0.2f, 0.3f, 1};
      const Color redDark{0.6f, 0.1f, 0.2f, 1};
      pic.Fill(redDark, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.36f}, {0.38f, 0.3f}, 0.05f);
      });
      pic.Fill(red, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.36f}, {0.33f, 0.25f}, 0.03f);
      });
      pic.Fill(redDark, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.66f}, {0.44f, 0.09f}, 0.04f);
      });
      pic.Fill(red, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.66f}, {0.4f, 0.06f}, 0.03f);
      });
      pic.Fill(kGold, [&](const Vector2& p) {
        return InRoundRect(p, {0.5f, 0.45f}, {0.07f, 0.39f}, 0.02f) ||
               InCircle(p, {0.38f, 0.82f}, 0.09f) || InCircle(p, {0.62f, 0.82f}, 0.09f);
      });
      break;
    }
    case Icon::Flask: {
      const Color glass{0.85f, 0.95f, 1.0f, 1};
      pic.Fill(kInk, [&](const Vector2& p) {
        return InCircle(p, {0.5f, 0.36f}, 0.33f) ||
               InRoundRect(p, {0.5f, 0.72f}, {0.13f, 0.22f}, 0.05f);
      });
      pic.Fill(glass, [&](const Vector2& p) {
        return InCircle(p, {0.5f, 0.36f}, 0.28f) ||
               InRoundRect(p, {0.5f, 0.72f}, {0.08f, 0.2f}, 0.03f);
      });
      // The same circle as the glass body, cut at y 0.42, so the liquid follows the round wall
      // from 0.08 up to a level surface.
      pic.Fill({0.35f, 0.9f, 0.4f, 1}, [&](const Vector2& p) {
        return InCircle(p, {0.5f, 0.36f}, 0.28f) && p.y < 0.42f;
      });
      pic.Fill({1, 1, 1, 0.8f}, [&](const Vector2& p) { return InCircle(p, {0.4f, 0.3f}, 0.05f); });
      break;
    }
    case Icon::Cross:
      pic.Fill(Color::White(), [&](const Vector2& p) {
        return InBar(p, {0.27f, 0.27f}, {0.73f, 0.73f}, 0.09f) ||
               InBar(p, {0.27f, 0.73f}, {0.73f, 0.27f}, 0.09f);
      });
      break;
    case Icon::Back:
      pic.Fill(Color::White(), [&](const Vector2& p) {
        return InBar(p, {0.3f, 0.5f}, {0.75f, 0.5f}, 0.08f) ||
               InBar(p, {0.3f, 0.5f}, {0.52f, 0.72f}, 0.08f) ||
               InBar(p, {0.3f, 0.5f}, {0.52f, 0.28f}, 0.08f);
      });
      break;
    case Icon::Hand: {
      // A pointing hand, the index finger up.
      auto hand = [](float grow) {
        return [grow](const Vector2& p) {
          return InBar(p, {0.45f, 0.5f}, {0.45f, 0.88f}, 0.075f + grow) ||
                 InRoundRect(p, {0.52f, 0.36f}, {0.2f + grow, 0.2f + grow}, 0.09f) ||
                 InBar(p, {0.3f, 0.42f}, {0.22f, 0.56f}, 0.06f + grow);
        };
      };
      pic.Fill(kInk, hand(0.04f));
      pic.Fill(Color::White(), hand(0.0f));
      pic.Fill({0.8f, 0.8f, 0.85f, 1}, [&](const Vector2& p) {
        return InBar(p, {0.56f, 0.48f}, {0.56f, 0.56f}, 0.02f) ||
               InBar(p, {0.64f, 0.44f}, {0.64f, 0.52f}, 0.02f);
      });
      break;
    }
    case Icon::Play:
      pic.Fill({0.95f, 0.6f, 0.1f, 1}, [&](const Vector2& p) { return InCircle(p, c, 0.46f); });
      pic.Fill(Color::White(), [&](const Vector2& p) {
        return InPolygon(p, {{0.4f, 0.28f}, {0.4f, 0.72f}, {0.74f, 0.5f}});
      });
      break;
    case Icon::Question:
      pic.Fill(Color::White(), [&](const Vector2& p) {
        const Vector2 d = p - Vector2(0.5f, 0.62f);
        const float r = glm::length(d);
        // A ring with its lower part cut away except at the right. The offset (0, -0.18) is
        // dropped while (0.13, -0.13) stays, which leaves the hook that leads to the stem.
        const bool arc = r > 0.12f && r < 0.24f && !(d.y < 0 && d.x < 0.05f);
        return arc || InRoundRect(p, {0.5f, 0.35f}, {0.06f, 0.1f}, 0.03f) ||
               InCircle(p, {0.5f, 0.15f}, 0.07f);
      });
      break;
  }
  return pic.ToSprite();
}

}  // namespace

// ---- materials ----

engine::MaterialPtr Flat(const Color& color) {
  static std::map<ColorKey, engine::MaterialPtr> cache;
  return Cached(cache, KeyOf(color), [&] { return engine::Material::Create(color); });
}

engine::MaterialPtr Glowing(const Color& color, float glow) {
  static std::map<ColorKey, engine::MaterialPtr> cache;
  return Cached(cache, KeyOf(color, glow), [&] {
    auto m = engine::Material::Create(color);
    // The emission is the colour scaled by `glow`: (0.2, 1, 0.4) at 0.6 emits (0.12, 0.6, 0.24).
    m->SetColor("_Emission", {color.r * glow, color.g * glow, color.b * glow, 1});
    return m;
  });
}

engine::MaterialPtr SeeThrough(const Color& color, bool lit) {
  static std::map<ColorKey, engine::MaterialPtr> cache;
  // Without the lit flag in the key, whichever variant was asked for first would be returned for
  // both.
  return Cached(cache, KeyOf(color, lit ? 1.0f : 0.0f), [&] {
    auto m = engine::Material::Create(
        color, lit ? engine::shader_names::kStandard : engine::shader_names::kUnlit);
    MakeBlended(*m, engine::BlendFactor::OneMinusSrcAlpha);
    // Both sides are drawn, so the far wall of a glass vessel shows through the near one, and a
    // flat part can be seen from behind.
    m->SetInt("_Cull", static_cast<int>(engine::CullMode::Off));
    return m;
  });
}

engine::MaterialPtr Light(const Color& color) {
  static std::map<ColorKey, engine::MaterialPtr> cache;
  // The key looks the same as Flat's, but each function has its own map, so the two never mix.
  return Cached(cache, KeyOf(color), [&] {
    auto m = engine::Material::Create(color, engine::shader_names::kUnlit);
    // The colour is scaled by its alpha before it is added, so alpha acts as brightness: (1, 0.5,
    // 0, 0.4) adds (0.4, 0.2, 0).
    MakeBlended(*m, engine::BlendFactor::One);
    m->SetInt("_Cull", static_cast<int>(engine::CullMode::Off));
    return m;
  });
}

// Painter holds a plain function pointer taking one colour. Flat fits as it is; SeeThrough has a
// second parameter, so holograms go through HologramMaterial.
Painter RealPaint() { return Painter{&Flat}; }
Painter HologramPaint() { return Painter{&HologramMaterial}; }

// ---- meshes and parts ----

engine::MeshPtr UnitMesh(Shape shape) {
  // Parts of the same shape share one mesh, so size belongs in the transform; editing the mesh
  // itself would change all of them.
  static std::map<Shape, engine::MeshPtr> cache;
  auto it = cache.find(shape);
  if (it != cache.end()) return it->second;
  engine::MeshPtr mesh;
  switch (shape) {
    case Shape::Box:
      mesh = engine::primitives::Box({1, 1, 1});
      break;
    case Shape::Sphere:
      // Radius 0.5 makes the diameter 1, so the part's scale reads directly as its size.
      mesh = engine::primitives::Sphere(0.5f, 14, 9);
      break;
    case Shape::Cylinder:
      mesh = engine::primitives::Cylinder(0.5f, 1.0f, 16);
      break;
    case Shape::Capsule:
      // Two units high, unlike the other shapes: a scale of (0.3, 0.5, 0.3) gives a capsule 0.3
      // across and 1.0 high.
      mesh = engine::primitives::Capsule(0.5f, 2.0f, 14, 4);
      break;
    case Shape::Cone:
      mesh = engine::primitives::Cone(0.5f, 1.0f, 16);
      break;
    case Shape::Quad:
      mesh = engine::primitives::Quad({1, 1});
      break;
    case Shape::Plane:
      mesh = engine::primitives::Plane({1, 1}, 1, 1);
      break;
  }
  return cache[shape] = mesh;
}

// The child goes into the parent's own scene and takes the parent's layer as it stands at this
// moment. The pose is local to the parent.
engine::GameObject& Anchor(engine::Transform& parent, const std::string& name,
                           const Vector3& position, const Vector3& euler, const Vector3& scale) {
  engine::GameObject& object = parent.GetGameObject().GetScene().CreateObject(name, &parent);
  object.SetLayer(parent.GetGameObject().Layer());
  engine::Transform& t = object.GetTransform();
  t.SetLocalPosition(position);
  t.SetLocalEulerAngles(euler);
  t.SetLocalScale(scale);
  return object;
}

// Takes scale before euler, while Anchor takes euler before scale; both are Vector3, so a swap
// compiles unnoticed. The scale sits on the object itself and would stretch anything hung below
// it, so use an Anchor of scale 1 to group parts.
engine::GameObject& Part(engine::Transform& parent, const std::string& name, Shape shape,
                         const engine::MaterialPtr& material, const Vector3& position,
                         const Vector3& scale, const Vector3& euler) {
  engine::GameObject& object = Anchor(parent, name, position, euler, scale);
  object.AddComponent<engine::MeshFilter>().SetSharedMesh(UnitMesh(shape));
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return object;
}

// ---- particle effects ----

namespace {
// The look common to the effects: colour runs from `from` at birth to `to` at death. With the
// default `to`, transparent white, particles fade out instead of vanishing at once.
void Paint(engine::ParticleSystem& ps, const EffectLook& look) {
  ps.OverLifetime().color = engine::ColorGradient::Between(look.from, look.to);
  ps.Renderer().shape = look.shape;
  ps.Renderer().additive = look.additive;
}
}  // namespace

// `lifetime`, `speed` and `size` are upper limits, with each particle drawn from a range below
// them. The load is bounded by rate times lifetime: 20 a second living up to 2 seconds is about 40
// alive at once.
engine::ParticleSystem& Aura(engine::GameObject& object, const EffectLook& look, float radius,
                             float rate, float size, float speed, float lifetime) {
  auto& ps = object.AddComponent<engine::ParticleSystem>();
  ps.Main().duration = 1.0f;
  ps.Main().looping = true;
  ps.Main().startLifetime = {lifetime * 0.7f, lifetime};
  ps.Main().startSpeed = {speed * 0.5f, speed};
  ps.Main().startSize = {size * 0.6f, size};
  // Particles move with the object, so the glow stays round it; Burst uses world space, and its
  // particles stay where they were thrown.
  ps.Main().simulationSpace = engine::SimulationSpace::Local;
  ps.Emission().rateOverTime = rate;
  ps.Shape().shape = engine::EmitterShape::Sphere;
  ps.Shape().radius = radius;
  ps.Shape().randomDirection = 0.3f;
  ps.OverLifetime().velocity = {0, speed * 0.5f, 0};
  ps.OverLifetime().size = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
  Paint(ps, look);
  return ps;
}

engine::ParticleSystem& Burst(engine::GameObject& object, const EffectLook& look, float radius,
                              int count, float size, float speed, float lifetime, float gravity) {
  auto& ps = object.AddComponent<engine::ParticleSystem>();
  // All particles are born at time 0 and live at most `lifetime`, so the system's run covers the
  // longest of them.
  ps.Main().duration = lifetime;
  ps.Main().looping = false;
  ps.Main().playOnAwake = false;
  ps.Main().startLifetime = {lifetime * 0.5f, lifetime};
  ps.Main().startSpeed = {speed * 0.4f, speed};
  ps.Main().startSize = {size * 0.5f, size};
  ps.Main().startRotation = {0, 360};
  ps.Main().gravityModifier = gravity;
  ps.Main().drag = 1.5f;
  ps.Main().simulationSpace = engine::SimulationSpace::World;
  // No steady stream: the single entry in `bursts` is the only source of particles.
  ps.Emission().rateOverTime = 0;
  ps.Emission().bursts.push_back({.time = 0, .count = count});
  ps.Shape().shape = engine::EmitterShape::Sphere;
  ps.Shape().radius = radius;
  ps.OverLifetime().size = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
  Paint(ps, look);
  return ps;
}

// Very short lives make the flicker: at 28 a second and at most 0.22 seconds each, only about six
// sparks exist at once. A spin of up to 720 degrees a second turns one by less than half a circle
// before it dies.
engine::ParticleSystem& Sparks(engine::GameObject& object, const Color& color, float radius) {
  auto& ps = object.AddComponent<engine::ParticleSystem>();
  ps.Main().duration = 1.0f;
  ps.Main().looping = true;
  ps.Main().startLifetime = {0.08f, 0.22f};
  ps.Main().startSpeed = {0.2f, 0.9f};
  ps.Main().startSize = {0.05f, 0.14f};
  ps.Main().startRotation = {0, 360};
  ps.Main().angularVelocity = {-720, 720};
  ps.Main().simulationSpace = engine::SimulationSpace::Local;
  ps.Emission().rateOverTime = 28;
  ps.Shape().shape = engine::EmitterShape::Sphere;
  ps.Shape().radius = radius;
  // Born on the sphere's surface, not inside it, so the sparks circle the point and leave its
  // middle open.
  ps.Shape().emitFromShell = true;
  Paint(ps, {color, {1, 1, 1, 0}, engine::BillboardShape::Spark, true});
  return ps;
}

// ---- sprites ----

engine::SpritePtr RoundedBox(int width, int height, int radius) {
  static std::map<std::tuple<int, int, int>, engine::SpritePtr> cache;
  // All three numbers are in pixels. The radius should be at most half the shorter side, as
  // InRoundRect requires.
  auto key = std::make_tuple(width, height, radius);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  Picture pic(width, height);
  pic.Fill(Color::White(), [&](const Vector2& p) {
    // Round corners in pixels whatever the aspect.
    const Vector2 px{p.x * width, p.y * height};
    return InRoundRect(px, {width * 0.5f, height * 0.5f}, {width * 0.5f, height * 0.5f},
                       static_cast<float>(radius));
  });
  return cache[key] = pic.ToSprite();
}

engine::SpritePtr Disc() {
  // Drawn once, at the first call; a radius of 0.5 makes the disc touch all four edges of its
  // square.
  static engine::SpritePtr disc = [] {
    Picture pic(96, 96);
    pic.Fill(Color::White(), [](const Vector2& p) { return InCircle(p, {0.5f, 0.5f}, 0.5f); });
    return pic.ToSprite();
  }();
  return disc;
}

// Not cached: each call draws a new picture and texture, so callers should keep the sprite.
// Whatever grows from behind the head is painted before it, so the face hides the roots; cap,
// bandages, eyes and mouth follow on top.
engine::SpritePtr MonsterCard(const CardLook& look) {
  constexpr int kWidth = 96, kHeight = 128;
  Picture pic(kWidth, kHeight);
  auto px = [](const Vector2& p) { return Vector2{p.x * kWidth, p.y * kHeight}; };
  const Color darker{look.card.r * 0.6f, look.card.g * 0.6f, look.card.b * 0.6f, 1};
  pic.Fill(darker, [&](const Vector2& p) {
    return InRoundRect(px(p), {kWidth / 2.0f, kHeight / 2.0f}, {kWidth / 2.0f, kHeight / 2.0f}, 12);
  });
  // Inset by 5 pixels on each side, so the darker card below remains as a border.
  pic.Fill(look.card, [&](const Vector2& p) {
    return InRoundRect(px(p), {kWidth / 2.0f, kHeight / 2.0f},
                       {kWidth / 2.0f - 5, kHeight / 2.0f - 5}, 9);
  });
  // Coordinates of the face in card pixels.
  const Vector2 head{48, 60};
  // Offsets from the middle of the face, in pixels with y up: at(-20, 5) is (28, 65) on the card.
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
      // Five arms that spread downwards, roots 9 pixels apart and tips 14. For i = 2 the bar runs
      // from (66, 50), hidden under the face, to (76, 14).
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
      // A circle wider than the face, cut level at y 66, which leaves a brim sticking out on both
      // sides. The eyes are painted later and overlap it, reaching up to 70.5.
      return InCircle(q, at(0, 8), 36) && q.y > head.y + 6;
    });
  if (f & CardLook::Bandages)
    pic.Fill(faceDark, [&](const Vector2& p) {
      const Vector2 q = px(p);
      // The first test clips the strips to the face, since the bars themselves run past its edge.
      return InCircle(q, head, 27) &&
             (InBar(q, at(-30, 14), at(30, 4), 2.5f) || InBar(q, at(-30, -12), at(30, -4), 2.5f));
    });
  const float eyeY = 4;
  // Only 1 is special; any other count, 0 included, draws a pair.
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
  // The beak takes the place of the mouth line.
  if (f & CardLook::Beak)
    pic.Fill({1, 0.8f, 0.2f, 1}, [&](const Vector2& p) {
      return InPolygon(px(p), {at(-7, -6), at(7, -6), at(0, -18)});
    });
  else
    pic.Fill(kInk, [&](const Vector2& p) { return InBar(px(p), at(-9, -12), at(9, -12), 2.5f); });
  // Painted last so that the fangs hang over the mouth line, from its middle at -12 down to -19.
  if (f & CardLook::Fangs)
    pic.Fill(Color::White(), [&](const Vector2& p) {
      const Vector2 q = px(p);
      return InPolygon(q, {at(-7, -12), at(-3, -12), at(-5, -19)}) ||
             InPolygon(q, {at(3, -12), at(7, -12), at(5, -19)});
    });
  return pic.ToSprite();
}

// Caching matters here: one fill of a 128 x 128 icon already runs 262,144 shape tests, and an icon
// takes up to six fills.
engine::SpritePtr IconSprite(Icon icon) {
  static std::map<Icon, engine::SpritePtr> cache;
  auto it = cache.find(icon);
  if (it != cache.end()) return it->second;
  return cache[icon] = DrawIcon(icon);
}

}  // namespace Scenes::Lab
