#pragma once
// The city kit's prefabs: "[City]" (ground, streets, border and the navigation surface that bakes
// the city when it comes alive), the lots "[Park]", "[Square]", "[Yard]" and "[Parking]", every
// building and prop of the catalogue, and the places "[MonsterStart]", "[CrowdPlace]",
// "[GoldSpawnPlace]", "[GrowBooster]", "[SpeedBooster]" and "[SWATSpawnerPlace]" (the SWAT
// spawner), "[SWATStickmen]".

namespace engine {
class Resources;
}

namespace Scenes::City {

void RegisterCityPrefabs(engine::Resources& resources);

}  // namespace Scenes::City
