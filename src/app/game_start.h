#pragma once
// Starting and stopping the game in a world whose services are installed: the same for the window
// and for headless runs.

#include "app/options.h"
#include "engine/core/world.h"

namespace app {

// Registers the scenes and prefabs and enters the boot scene "Init"; the core services start as it
// comes alive and load the first scene (or the one --scene names).
void StartGame(engine::World& world, const Options& options);
// Announces the quit (the save store writes its document) and flushes the preferences to disk.
void StopGame(engine::World& world);

}  // namespace app
