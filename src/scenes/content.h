#pragma once
// Registers everything the game can build by name: the scenes of the game's scene list, in order,
// and the prefabs. Nothing outside src/scenes knows what a scene or prefab contains.

namespace engine {
class World;
class Resources;
class SceneManager;
}  // namespace engine

namespace Scenes {

// Built from its scene file, "Scenes/Splash.json": the night city, the monster's intro and the
// game's title, with the director that preloads the laboratory and leaves for it.
inline constexpr const char* SPLASH_SCENE = "Splash";

// The scene list, in order, each scene from its file or from a builder in code. Only scenes that
// are really built are registered: asking for any other name is refused with a logged error.
void RegisterScenes(engine::SceneManager& scenes);
void RegisterPrefabs(engine::Resources& resources);
// Both, into the world's scene manager and resources (each when present), and the world's art
// cache that what they build shares.
void RegisterContent(engine::World& world);

}  // namespace Scenes
