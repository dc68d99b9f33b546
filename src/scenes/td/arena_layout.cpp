#include "scenes/td/arena_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/city/model_builder.h"

namespace Scenes::TowerDefence {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// How far the grass reaches past the border, so that the camera at the edge sees no void.
constexpr float kBackdropMargin = 40.0f;
constexpr float kHedgeThickness = 0.5f;
constexpr float kKerb = 0.35f;
constexpr int kRingSegments = 48;

// The city's street colours.
const Color kLawn{0.4f, 0.66f, 0.32f};
const Color kLawnEdge{0.74f, 0.74f, 0.72f};
const Color kAsphalt{0.27f, 0.28f, 0.31f};
const Color kPavement{0.74f, 0.74f, 0.72f};
const Color kMarking{0.96f, 0.95f, 0.86f};
const Color kPlaza{0.84f, 0.77f, 0.64f};
const Color kPlazaInner{0.76f, 0.68f, 0.56f};

// Heights of the layers drawn over the ground, a few millimetres apart so that none flickers.
constexpr float kLawnY = 0.005f, kPavementY = 0.01f, kAsphaltY = 0.015f, kPlazaY = 0.02f,
                kMarkingY = 0.025f;

// A flat strip of `width` from a to b (ground points), its top at y.
void Strip(City::ModelBuilder& m, const Vector2& a, const Vector2& b, float width, float y,
           const Color& color) {
  const Vector2 d = b - a;
  const float length = glm::length(d);
  if (length < 1e-3f) return;
  const Vector2 c = (a + b) * 0.5f;
  const float yaw = std::atan2(d.x, d.y) * engine::math::kRad2Deg;
  m.Add(Art::Shape::Box, color, {c.x, y - 0.005f, c.y}, {width, 0.01f, length}, {0, yaw, 0});
}

// Dashes along the middle of a straight road from a to b.
void Dashes(City::ModelBuilder& m, const Vector2& a, const Vector2& b) {
  constexpr float kDash = 0.5f, kGap = 0.45f, kWidth = 0.08f;
  const float length = glm::length(b - a);
  const Vector2 dir = (b - a) / length;
  for (float s = kGap; s + kDash <= length; s += kDash + kGap)
    Strip(m, a + dir * s, a + dir * (s + kDash), kWidth, kMarkingY, kMarking);
}

// A ring of strips round the origin.
void Ring(City::ModelBuilder& m, float radius, float width, float y, const Color& color,
          bool dashed) {
  for (int i = 0; i < kRingSegments; ++i) {
    if (dashed && i % 2) continue;
    const float a0 = i * 2 * engine::math::kPi / kRingSegments;
    const float a1 = (i + (dashed ? 0.55f : 1.05f)) * 2 * engine::math::kPi / kRingSegments;
    Strip(m, radius * Vector2(std::sin(a0), std::cos(a0)),
          radius * Vector2(std::sin(a1), std::cos(a1)), width, y, color);
  }
}

engine::MeshPtr RoadsModel(const Vector2& size, float ringRadius,
                           const std::vector<Vector2>& entrances) {
  City::ModelBuilder m;
  // Lawns in the four quarters with a pavement round each, as the city's parks are.
  const Vector2 half = size * 0.5f;
  m.AddQuad(-half.x, -half.y, half.x, half.y, kLawnY - 0.002f, kLawnEdge);
  m.AddQuad(-half.x + 0.6f, -half.y + 0.6f, half.x - 0.6f, half.y - 0.6f, kLawnY, kLawn);
  // Each road runs from the plaza out through its entrance to the edge of the arena.
  for (const Vector2& e : entrances) {
    const float reach = std::min(half.x / std::max(std::fabs(e.x), 1e-3f),
                                 half.y / std::max(std::fabs(e.y), 1e-3f));
    const Vector2 edge = e * std::min(reach, 4.0f);
    const Vector2 dir = glm::normalize(e);
    const Vector2 from = dir * (ArenaLayout::PLAZA_RADIUS - 0.5f);
    Strip(m, from, edge, ArenaLayout::ROAD_WIDTH + 2 * kKerb, kPavementY, kPavement);
    Strip(m, from, edge, ArenaLayout::ROAD_WIDTH, kAsphaltY, kAsphalt);
    Dashes(m, dir * (ArenaLayout::PLAZA_RADIUS + 0.5f), edge);
  }
  Ring(m, ringRadius, ArenaLayout::ROAD_WIDTH + 2 * kKerb, kPavementY, kPavement, false);
  Ring(m, ringRadius, ArenaLayout::ROAD_WIDTH, kAsphaltY + 0.001f, kAsphalt, false);
  Ring(m, ringRadius, 0.08f, kMarkingY, kMarking, true);
  // The plaza the tower stands in: paving stones in two tones, as the city's squares.
  m.Add(Art::Shape::Cylinder, kPavement, {0, kPlazaY - 0.01f, 0},
        {2 * ArenaLayout::PLAZA_RADIUS + 0.8f, 0.01f, 2 * ArenaLayout::PLAZA_RADIUS + 0.8f});
  m.Add(Art::Shape::Cylinder, kPlaza, {0, kPlazaY - 0.005f, 0},
        {2 * ArenaLayout::PLAZA_RADIUS, 0.01f, 2 * ArenaLayout::PLAZA_RADIUS});
  m.Add(Art::Shape::Cylinder, kPlazaInner, {0, kPlazaY, 0},
        {1.3f * ArenaLayout::PLAZA_RADIUS, 0.01f, 1.3f * ArenaLayout::PLAZA_RADIUS});
  return m.Build("Arena roads");
}

}  // namespace

void ArenaLayout::SetSize(const Vector2& size) {
  _size = glm::max(size, Vector2(2 * PLAZA_RADIUS + 4));
  Fit();
}

// Only transforms change here: the ground, grass and hedges are unit models scaled to the size,
// so the ground's collider is right before anything comes alive and the arena bakes from it.
void ArenaLayout::Fit() {
  if (engine::GameObject* ground = _ground.Get())
    ground->GetTransform().SetLocalScale({_size.x, 1, _size.y});
  if (engine::GameObject* backdrop = _backdrop.Get())
    backdrop->GetTransform().SetLocalScale(
        {_size.x + 2 * kBackdropMargin, 1, _size.y + 2 * kBackdropMargin});
  const float t = kHedgeThickness;
  const Vector3 placements[4][2] = {{{0, 0, _size.y / 2 + t / 2}, {_size.x + 2 * t, 1, t}},
                                    {{0, 0, -_size.y / 2 - t / 2}, {_size.x + 2 * t, 1, t}},
                                    {{_size.x / 2 + t / 2, 0, 0}, {t, 1, _size.y}},
                                    {{-_size.x / 2 - t / 2, 0, 0}, {t, 1, _size.y}}};
  for (std::size_t i = 0; i < _border.size(); ++i)
    if (engine::GameObject* hedge = _border[i].Get()) {
      hedge->GetTransform().SetLocalPosition(placements[i][0]);
      hedge->GetTransform().SetLocalScale(placements[i][1]);
    }
}

void ArenaLayout::Awake() {
  if (engine::GameObject* roads = _roads.Get())
    if (auto* filter = roads->GetComponent<engine::MeshFilter>())
      filter->SetSharedMesh(RoadsModel(_size, _ringRadius, _entrances));
}

}  // namespace Scenes::TowerDefence
