#pragma once
// The city kit draws with the game's low-poly art kit: flat-colour materials and unit primitives.
// Every use goes through these names, so the kit follows the art kit wherever it lives.

#include "scenes/laboratory/lab_art.h"

namespace Scenes::City {

using Lab::Flat;
using Lab::Glowing;
using Lab::Light;
using Lab::Part;
using Lab::Shape;
using Lab::UnitMesh;

}  // namespace Scenes::City
