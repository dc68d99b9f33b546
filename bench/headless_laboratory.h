#pragma once
// The game started in a world, headless, into the laboratory the way
// `vexmoor --headless --scene Labaratory` starts it, for the benchmarks that measure the start and
// what comes after it.

#include "engine/core/world.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

// Installs the headless services, sets the loader's fades and its minimum time on screen to
// nothing (they are frames of waiting, as long as the settings make them whatever the start
// costs), starts the game and steps frames until the laboratory is live. The frames it took; a
// start that never ends stops after far more frames than a start takes.
int StartHeadlessLaboratory(engine::World& world);
bool LaboratoryLive(engine::World& world);

}  // namespace bench
