#pragma once
// The navigation backend on Recast (baking), Detour (queries), DetourTileCache (removable
// obstacles) and DetourCrowd (agents). It runs without a device, so the game and the headless
// runs share it.

#include <memory>

#include "engine/navigation/navigation_backend.h"

namespace engine {

std::unique_ptr<NavigationBackend> CreateDetourNavigationBackend();

}  // namespace engine
