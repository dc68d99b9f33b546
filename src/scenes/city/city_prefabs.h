#pragma once
// The city kit's prefabs: "[City]" (ground, streets, border and the navigation surface that bakes
// the city when it comes alive), the lots "[Park]", "[Square]", "[Yard]" and "[Parking]", every
// building and prop of the catalogue, and the places "[MonsterStart]", "[CrowdPlace]",
// "[GoldSpawnPlace]", "[GrowBooster]", "[SpeedBooster]" and "[SWATSpawnerPlace]" (the SWAT
// spawner), "[SWATStickmen]".

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace Scenes::City {

void RegisterCityPrefabs(engine::Resources& resources);

// Makes the object a box solid to the monster (size and centre in its own space) and cuts it out
// of the navigation mesh, roof included: nothing walks on it. The city's buildings and the
// tower-defence arena's tower and walls stand so.
void MakeSolid(engine::GameObject& object, const engine::Vector3& size,
               const engine::Vector3& center);

}  // namespace Scenes::City
