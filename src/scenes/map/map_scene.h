#pragma once
// The level map, "Map": the fifteen city levels as a winding strip of small city blocks joined by
// a path, each with its stars, its glass until it opens and, on a few, a lock paid for with gold
// or an advert; the walker figure of the current monster on the path, the unlock offer, and the
// way back to the laboratory. Nothing in the game's flow opens it; `--scene Map` does.

namespace engine {
class ComponentTypes;
class Scene;
}  // namespace engine

namespace Scenes {

inline constexpr const char* MAP_SCENE = "Map";

void BuildMap(engine::Scene& scene);

// The map's component types, under their namespaced names, for scene files.
void RegisterMapComponentTypes(engine::ComponentTypes& types);

}  // namespace Scenes
