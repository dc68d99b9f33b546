#pragma once
// The city kit draws with the game's low-poly art kit: flat-colour materials and unit primitives.
// Every use goes through these names, so the kit follows the art kit wherever it lives.

#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/unit_meshes.h"
#include "scenes/art/world_cache.h"

namespace Scenes::City {

using Art::Flat;
using Art::Glowing;
using Art::Light;
using Art::Part;
using Art::Shape;
using Art::UnitMesh;

}  // namespace Scenes::City
