/*
 * Builds an image's triangles: one quad when it is plain or full, a shorter quad for a linear
 * fill, and fans of clipped triangles for a radial one. Populate first fits the rectangle to the
 * sprite's aspect if asked, then lays one UvMap over the result that every shape shares, so a
 * partial fill cuts the sprite off instead of squeezing it. The radial cases only choose a centre,
 * a start angle and a signed sweep, and RadialFill does the geometry.
 */
#include "engine/ui/image.h"

#include <array>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Maps a point to texture coordinates by its relative place in rect. A zero width or height yields
// the low edge of uv instead of a division by zero.
struct UvMap {
  Rect rect, uv;
  Vector2 operator()(const Vector2& p) const {
    const float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    const float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
  }
};

void Triangle(std::vector<UiVertex>& out, const UvMap& map, const Color& c, const Vector2& a,
              const Vector2& b, const Vector2& d) {
  for (const Vector2& p : {a, b, d}) out.push_back({{p.x, p.y, 0}, map(p), c});
}

void Quad(std::vector<UiVertex>& out, const UvMap& map, const Color& c, float x0, float y0,
          float x1, float y1) {
  if (x1 <= x0 || y1 <= y0) return;
  Triangle(out, map, c, {x0, y0}, {x0, y1}, {x1, y1});
  Triangle(out, map, c, {x0, y0}, {x1, y1}, {x1, y0});
}

// Positive when b points to the left of a with y up, which is the sign ClipLeft keeps.
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// A convex polygon of few corners, kept on the stack: each clip by a half-plane adds at most one
// corner to the rectangle's four, and a wedge takes two clips. Corners past the room (only
// rounding on a nearly touching line could make them) are dropped.
struct SmallPolygon {
  std::array<Vector2, 12> points;
  std::size_t size = 0;
  void Add(const Vector2& p) {
    if (size < points.size()) points[size++] = p;
  }
};

// Keeps the part of a convex polygon on the left of the line through c along dir.
SmallPolygon ClipLeft(const SmallPolygon& poly, const Vector2& c, const Vector2& dir) {
  SmallPolygon out;
  const std::size_t n = poly.size;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2& p = poly.points[i];
    const Vector2& q = poly.points[(i + 1) % n];
    const float sp = Cross(dir, p - c), sq = Cross(dir, q - c);
    if (sp >= 0) out.Add(p);
    if ((sp >= 0) != (sq >= 0)) {
      // The ends lie on different sides, so sp - sq cannot be zero and t falls in 0..1: sp = 3 and
      // sq = -1 give 0.75 of the way to q.
      const float t = sp / (sp - sq);
      out.Add(p + (q - p) * t);
    }
  }
  return out;
}

// The part of the rectangle swept from angle `from` by `sweep` degrees (positive counter-clockwise)
// around the centre c.
void RadialFill(std::vector<UiVertex>& out, const UvMap& map, const Color& color, const Rect& r,
                const Vector2& c, float from, float sweep) {
  SmallPolygon rect;
  for (const Vector2& p : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y},
                           Vector2{r.x + r.width, r.y + r.height}, Vector2{r.x, r.y + r.height}})
    rect.Add(p);
  // A clockwise sweep becomes the same area swept the other way, as the clipping expects: from 90
  // by -45 turns into from 45 by 45.
  if (sweep < 0) {
    from += sweep;
    sweep = -sweep;
  }
  // Wedges of at most 90 degrees are convex, so each is two half-plane clips.
  const int chunks = std::max(1, static_cast<int>(std::ceil(sweep / 90.0f - 1e-4f)));
  // A sweep of 100 makes two wedges of 50. The small amount taken off before rounding up keeps a
  // sweep a hair over 90 from gaining an extra wedge.
  const float step = sweep / static_cast<float>(chunks);
  for (int i = 0; i < chunks; ++i) {
    const float a0 = (from + step * static_cast<float>(i)) * math::kDeg2Rad;
    const float a1 = (from + step * static_cast<float>(i + 1)) * math::kDeg2Rad;
    const Vector2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    // Keeps what is left of the start ray and right of the end ray; negating d1 turns the second
    // left test into a right one.
    const SmallPolygon poly = ClipLeft(ClipLeft(rect, c, d0), c, -d1);
    // A fan from the first corner covers the polygon because it is convex. Comparing k + 1 with
    // the size keeps an empty polygon from wrapping the unsigned count.
    for (std::size_t k = 1; k + 1 < poly.size; ++k)
      Triangle(out, map, color, poly.points[0], poly.points[k], poly.points[k + 1]);
  }
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite_) return;
  // The size delta is the whole size only while the anchors coincide; with stretched anchors the
  // parent's span is added to it.
  if (RectTransform* rect = GetRectTransform())
    rect->SetSizeDelta({sprite_->PixelRect().width, sprite_->PixelRect().height});
}

Rect Image::DrawRect(const Rect& rect) const {
  if (!preserveAspect_ || !sprite_ || sprite_->PixelRect().height <= 0 || rect.height <= 0)
    return rect;
  const float spriteAspect = sprite_->PixelRect().width / sprite_->PixelRect().height;
  const float rectAspect = rect.width / rect.height;
  Rect r = rect;
  // A sprite wider in proportion keeps the full width and gives up height: aspect 2 in a 100 by
  // 100 rectangle draws 100 by 50, moved up 25 to stay centred.
  if (spriteAspect > rectAspect) {
    r.height = rect.width / spriteAspect;
    r.y += (rect.height - r.height) * 0.5f;
  } else {
    r.width = rect.height * spriteAspect;
    r.x += (rect.width - r.width) * 0.5f;
  }
  return r;
}

TexturePtr Image::Populate(std::vector<UiVertex>& out, const UiPopulateContext&) {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return nullptr;
  const Rect r = DrawRect(rt->GetRect());
  const UvMap map{r, sprite_ ? sprite_->UvRect() : Rect{0, 0, 1, 1}};
  const Color c = color_;
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  TexturePtr texture = sprite_ ? sprite_->GetTexture() : nullptr;
  if (type_ != Type::Filled || fillAmount_ >= 1) {
    Quad(out, map, c, x0, y0, x1, y1);
    return texture;
  }
  if (fillAmount_ <= 0) return texture;
  const float f = fillAmount_;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      if (fillOrigin_ == 1)
        Quad(out, map, c, x1 - r.width * f, y0, x1, y1);
      else
        Quad(out, map, c, x0, y0, x0 + r.width * f, y1);
      break;
    case FillMethod::Vertical:
      if (fillOrigin_ == 1)
        Quad(out, map, c, x0, y1 - r.height * f, x1, y1);
      else
        Quad(out, map, c, x0, y0, x1, y0 + r.height * f);
      break;
    case FillMethod::Radial90: {
      // The middle direction of each corner's quarter turn, in fill origin order; the start lies
      // 45 degrees to one side of it. Origin 0 filled clockwise to 0.5 starts at 90 and covers
      // down to 45.
      static constexpr std::array<float, 4> inward = {45, -45, -135, 135};
      const std::array<Vector2, 4> corner = {Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1},
                                             Vector2{x1, y0}};
      // The mask keeps the table index in 0..3, so an origin of 5 acts as 1.
      const int o = fillOrigin_ & 3;
      const float start = fillClockwise_ ? inward[o] + 45 : inward[o] - 45;
      RadialFill(out, map, c, r, corner[o], start, (fillClockwise_ ? -90.0f : 90.0f) * f);
      break;
    }
    case FillMethod::Radial180: {
      // Directions from each edge's middle into the rectangle. Origin 0 filled clockwise to 0.5
      // starts at 180 and ends at 90, which is the left half.
      static constexpr std::array<float, 4> inward = {90, 0, -90, 180};
      const std::array<Vector2, 4> edge = {Vector2{(x0 + x1) / 2, y0}, Vector2{x0, (y0 + y1) / 2},
                                           Vector2{(x0 + x1) / 2, y1}, Vector2{x1, (y0 + y1) / 2}};
      const int o = fillOrigin_ & 3;
      const float start = fillClockwise_ ? inward[o] + 90 : inward[o] - 90;
      RadialFill(out, map, c, r, edge[o], start, (fillClockwise_ ? -180.0f : 180.0f) * f);
      break;
    }
    case FillMethod::Radial360: {
      // Here the angles are the starting directions themselves: origin 2 clockwise at 0.25 runs
      // from 90 to 0, the upper right quarter.
      static constexpr std::array<float, 4> start = {-90, 0, 90, 180};
      RadialFill(out, map, c, r, {(x0 + x1) / 2, (y0 + y1) / 2}, start[fillOrigin_ & 3],
                 (fillClockwise_ ? -360.0f : 360.0f) * f);
      break;
    }
  }
  return texture;
}

}  // namespace engine
