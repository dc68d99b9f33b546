#pragma once
// The city kit's models, each merged into one mesh (see ModelBuilder): standing on their origin,
// their front towards -z, sized as the catalogue says. Models of the catalogue's pieces and of the
// lots are made once and shared; the streets are drawn for one grid.

#include <string_view>

#include "engine/core/mesh.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/city/street_grid.h"

namespace Scenes::City {

// A building, vehicle or prop of the catalogue.
engine::MeshPtr PieceModel(const CityPiece& piece);
// The surface of a lot (park, square, yard, parking), one unit square: the lot's object scales it.
engine::MeshPtr LotModel(std::string_view prefab);
// The pavements of every block, the road markings and the zebra crossings of a grid.
engine::MeshPtr StreetsModel(const StreetGrid& grid);
// Unit boxes: the asphalt under the city (top at 0), the grass beyond it, the hedge round it.
engine::MeshPtr GroundModel();
engine::MeshPtr BackdropModel();
engine::MeshPtr HedgeModel();
// A pick-up: an arrow for growth, a bolt for speed, each over a ring.
engine::MeshPtr BoosterModel(bool grow);

}  // namespace Scenes::City
