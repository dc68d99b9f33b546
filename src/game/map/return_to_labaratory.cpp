/*
 * Loads the laboratory scene through the world's scene manager, or logs an error and stays when
 * there is none.
 */
#include "game/map/return_to_labaratory.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"

namespace Map {

void ReturnToLabaratory::Return() {
  engine::SceneManager* scenes = GetWorld() ? GetWorld()->Get<engine::SceneManager>() : nullptr;
  if (!scenes) {
    engine::Log::Error("ReturnToLabaratory: no scene manager");
    return;
  }
  scenes->LoadAsync(SCENE);
}

}  // namespace Map
