#pragma once
// The city of a level as a whole: its street grid, which sizes the ground, the border round it and
// the streets drawn on it, and the level-wide number of gold stickmen the level keeps. Sits on the
// root of the "[City]" prefab beside the navigation surface that bakes the city when it comes
// alive; buildings, props and lots are the root's children in the level file.

#include <array>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "scenes/city/street_grid.h"

namespace Scenes::City {

class CityLayout final : public engine::Component {
 public:
  static void Fields(engine::FieldList<CityLayout>& f) {
    f.Add("_columns", &CityLayout::SetColumns);
    f.Add("_rows", &CityLayout::SetRows);
    f.Add("_blockSize", &CityLayout::SetBlockSize);
    f.Add("_streetWidth", &CityLayout::SetStreetWidth);
    f.Add("_goldStickmensCount", &CityLayout::_goldStickmensCount);
    f.Add("_ground", &CityLayout::_ground);
    f.Add("_backdrop", &CityLayout::_backdrop);
    f.Add("_streets", &CityLayout::_streets);
    f.Add("_border", &CityLayout::_border);
  }

  const StreetGrid& Grid() const { return grid_; }
  void SetGrid(const StreetGrid& grid);
  // The walkable city: everything inside the border.
  GroundRect Bounds() const { return grid_.Bounds(); }
  int GoldStickmensCount() const { return _goldStickmensCount; }

  // Scales the ground, the backdrop and the border to the grid; every change of the grid does it
  // too, so the city is fitted before it comes alive and bakes.
  void Fit();

  // The streets' pavements and markings are drawn once the layout is final.
  void Awake() override;

 private:
  void SetColumns(int columns);
  void SetRows(int rows);
  void SetBlockSize(const engine::Vector2& size);
  void SetStreetWidth(float width);

  StreetGrid grid_;
  int _goldStickmensCount = 1;
  // What the prefab built for the layout to fit.
  engine::Handle<engine::GameObject> _ground;
  engine::Handle<engine::GameObject> _backdrop;
  engine::Handle<engine::GameObject> _streets;
  std::array<engine::Handle<engine::GameObject>, 4> _border;  // north, south, east, west
};

}  // namespace Scenes::City
