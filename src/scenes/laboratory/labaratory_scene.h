#pragma once
// "Labaratory": the room where two ingredients from the belt make a monster. Built from the
// authored ingredient set and the monster catalogue.

namespace engine {
class Resources;
class Scene;
}  // namespace engine

namespace Scenes {

inline constexpr const char* LABARATORY_SCENE = "Labaratory";

void BuildLabaratory(engine::Scene& scene);
// The laboratory's models that other scenes may show: each monster it draws under the model name
// the catalogue gives it ("[Dragon]").
void RegisterLabaratoryPrefabs(engine::Resources& resources);

}  // namespace Scenes
