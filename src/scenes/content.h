#pragma once
// Registers everything the game can build by name: the scenes of the game's scene list, in order,
// and the prefabs. Nothing outside src/scenes knows what a scene or prefab contains.

namespace engine {
class World;
class Resources;
class SceneManager;
}  // namespace engine

namespace Scenes {

// The scene list, in order. Only scenes that are really built are registered: asking for any
// other name is refused with a logged error.
void RegisterScenes(engine::SceneManager& scenes);
void RegisterPrefabs(engine::Resources& resources);
// Both, into the world's scene manager and resources (each when present).
void RegisterContent(engine::World& world);

}  // namespace Scenes
