#pragma once
// The tower-defence arena as a whole: a square of park and pavement, centred on the world origin
// where the tower stands, with a road from each entrance (the level's spawn points) straight in to
// the plaza round the tower and a ring road joining them. Sits on the root of "[TDArena]" beside
// the navigation surface that bakes the arena when it comes alive; the props the level puts on it
// are the root's children in the level file.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Scenes::TowerDefence {

class ArenaLayout final : public engine::Component {
 public:
  static constexpr float ROAD_WIDTH = 2.6f;
  static constexpr float PLAZA_RADIUS = 5.0f;

  static void Fields(engine::FieldList<ArenaLayout>& f) {
    f.Add("_size", &ArenaLayout::SetSize);
    f.Add("_ringRadius", &ArenaLayout::_ringRadius);
    f.Add("_entrances", &ArenaLayout::_entrances);
    f.Add("_ground", &ArenaLayout::_ground);
    f.Add("_backdrop", &ArenaLayout::_backdrop);
    f.Add("_roads", &ArenaLayout::_roads);
    f.Add("_border", &ArenaLayout::_border);
  }

  engine::Vector2 Size() const { return _size; }
  void SetSize(const engine::Vector2& size);
  // Where the roads come in, on the ground plane (x, z).
  const std::vector<engine::Vector2>& Entrances() const { return _entrances; }

  // Scales the ground, the backdrop and the border to the size; every change of the size does it
  // too, so the arena is fitted before it comes alive and bakes.
  void Fit();
  // The roads are drawn once the layout is final.
  void Awake() override;

 private:
  engine::Vector2 _size{44, 44};
  float _ringRadius = 13;
  std::vector<engine::Vector2> _entrances;
  engine::Handle<engine::GameObject> _ground;
  engine::Handle<engine::GameObject> _backdrop;
  engine::Handle<engine::GameObject> _roads;
  std::array<engine::Handle<engine::GameObject>, 4> _border;  // north, south, east, west
};

}  // namespace Scenes::TowerDefence
