#pragma once
// The two slot contents of the mixer, left then right; an empty slot holds nothing.

#include <array>

#include "engine/core/object.h"
#include "game/laboratory/mixer/ingradient.h"

namespace Labaratory::MainComputer {

using MixRecipe = std::array<engine::Handle<Ingradient>, 2>;

}  // namespace Labaratory::MainComputer
