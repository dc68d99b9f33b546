#pragma once
// The tower-defence level's prefabs:
//   "[TDArena]"          the ground with its roads, border and navigation surface (ArenaLayout);
//   "[TD_Tower]"         the tower (TD::Tower): pieces held by frozen axes, the "Damage" shake and
//                        the fall that lets the pieces go;
//   "[TD_Swat]"          a soldier (TD::Enemies::SWAT) with a rifle; every death of the monster's
//                        works on him;
//   "[TD_Jeep]"          a jeep with two gunners (TD::Enemies::Jeep); crushed or burnt;
//   "[TD_Tank]"          a tank with a turning turret (TD::Enemies::Tank); only crushed, and it
//                        flattens the props it drives into;
//   "[TD_ArmoredTrack]"  a transport (TD::Enemies::ArmoredTrack) that carries soldiers to unload;
//                        only crushed.
//   "[TDWaveBanner]"     the announcement of the second and last waves (wave_banner_prefab.h).
// Each attacker carries a floating health bar and leaves a wreck (vehicles) or the city's effects
// of a stickman's death (soldiers), played from the level's "[CityEffects]" pool.

namespace engine {
class Resources;
}

namespace Scenes::TowerDefence {

// Built from its file, "Scenes/Level_TD.json" (written by tools/levelgen).
inline constexpr const char* TD_LEVEL_SCENE = "Level_TD";
inline constexpr const char* ARENA_PREFAB = "[TDArena]";
inline constexpr const char* TOWER_PREFAB = "[TD_Tower]";
inline constexpr const char* SWAT_PREFAB = "[TD_Swat]";
inline constexpr const char* JEEP_PREFAB = "[TD_Jeep]";
inline constexpr const char* TANK_PREFAB = "[TD_Tank]";
inline constexpr const char* ARMORED_TRACK_PREFAB = "[TD_ArmoredTrack]";
// The soldiers an armoured transport carries.
inline constexpr int TRACK_PASSENGERS = 3;

void RegisterTDPrefabs(engine::Resources& resources);

}  // namespace Scenes::TowerDefence
