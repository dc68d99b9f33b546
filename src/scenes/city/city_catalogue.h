#pragma once
// What the city kit can stand in a lot or on a pavement: every building and prop with its prefab
// name, its footprint (width along its own x, depth along its own z; its front faces -z) and
// height, and what it is worth when the monster knocks it down. The prefabs build their models
// and colliders to these sizes and the level generator places by them, so the two always agree.

#include <array>
#include <string_view>

#include "engine/core/math.h"

namespace Scenes::City {

enum class PieceKind { Building, Vehicle, Prop };

struct CityPiece {
  std::string_view prefab;
  PieceKind kind;
  float width, depth, height;
  // Solid part, when it is smaller than the footprint (a tree's trunk, a lamp's post).
  float solidWidth, solidDepth;
  // What the destructible set-up needs (the monster's size to knock it down, the coins it drops,
  // whether it counts towards the level's destruction and burns).
  int moneyPrize;
  float moneyDropRate;
  float sizeForCrash;
  bool isPercentElement;
  bool isBurningObject;

  engine::Vector2 Footprint() const { return {width, depth}; }
};

inline constexpr CityPiece HOUSE{
    "[House]", PieceKind::Building, 2.0f, 2.0f, 2.1f, 2.0f, 2.0f, 10, 100, 1.4f, true, true};
inline constexpr CityPiece SHOP{
    "[Shop]", PieceKind::Building, 2.6f, 1.8f, 1.6f, 2.6f, 1.8f, 12, 100, 1.3f, true, true};
inline constexpr CityPiece APARTMENTS{
    "[Apartments]", PieceKind::Building, 2.4f, 2.4f, 3.2f, 2.4f, 2.4f, 18, 100, 2.0f, true, true};
inline constexpr CityPiece OFFICE{
    "[Office]", PieceKind::Building, 2.8f, 2.8f, 4.8f, 2.8f, 2.8f, 25, 100, 2.6f, true, false};
inline constexpr CityPiece SKYSCRAPER{
    "[Skyscraper]", PieceKind::Building, 3.2f, 3.2f, 7.4f, 3.2f, 3.2f, 35, 100, 3.2f, true, false};
// A news or snack stand: the smallest building, the first the monster knocks down.
inline constexpr CityPiece KIOSK{
    "[Kiosk]", PieceKind::Building, 1.1f, 0.9f, 1.25f, 1.1f, 0.9f, 6, 100, 1.1f, true, true};
inline constexpr CityPiece CAR{
    "[Car]", PieceKind::Vehicle, 0.5f, 1.0f, 0.45f, 0.5f, 1.0f, 8, 100, 1.0f, true, true};
inline constexpr CityPiece BUS{
    "[Bus]", PieceKind::Vehicle, 0.62f, 1.9f, 0.8f, 0.62f, 1.9f, 14, 100, 1.5f, true, true};
inline constexpr CityPiece TREE{"[Tree]", PieceKind::Prop, 0.9f, 0.9f, 1.4f, 0.24f, 0.24f, 3, 60,
                                0.8f,     false,           true};
inline constexpr CityPiece PINE{"[Pine]", PieceKind::Prop, 0.8f, 0.8f, 1.6f, 0.22f, 0.22f, 3, 60,
                                0.9f,     false,           true};
inline constexpr CityPiece LAMP{"[Lamp]", PieceKind::Prop, 0.16f, 0.6f, 1.3f, 0.12f, 0.12f, 2, 60,
                                0.6f,     false,           false};
inline constexpr CityPiece BENCH{"[Bench]", PieceKind::Prop, 0.7f, 0.3f, 0.36f, 0.7f, 0.3f, 2, 60,
                                 0.5f,      false,           true};
inline constexpr CityPiece HYDRANT{
    "[Hydrant]", PieceKind::Prop, 0.2f, 0.2f, 0.32f, 0.18f, 0.18f, 1, 60, 0.4f, false, false};

inline constexpr std::array<const CityPiece*, 13> CITY_PIECES = {
    &KIOSK, &HOUSE, &SHOP, &APARTMENTS, &OFFICE, &SKYSCRAPER, &CAR,
    &BUS,   &TREE,  &PINE, &LAMP,       &BENCH,  &HYDRANT};

// The kit's other prefabs: the city itself (ground, streets, border, navigation), the surfaces of
// its lots, and the places the level's actors start from.
inline constexpr const char* CITY_PREFAB = "[City]";
inline constexpr const char* PARK_PREFAB = "[Park]";
inline constexpr const char* SQUARE_PREFAB = "[Square]";
inline constexpr const char* YARD_PREFAB = "[Yard]";
inline constexpr const char* PARKING_PREFAB = "[Parking]";
inline constexpr const char* MONSTER_START_PREFAB = "[MonsterStart]";
inline constexpr const char* CROWD_PLACE_PREFAB = "[CrowdPlace]";
inline constexpr const char* GOLD_SPAWN_PLACE_PREFAB = "[GoldSpawnPlace]";
inline constexpr const char* GROW_BOOSTER_PREFAB = "[GrowBooster]";
inline constexpr const char* SPEED_BOOSTER_PREFAB = "[SpeedBooster]";
inline constexpr const char* SWAT_SPAWNER_PLACE_PREFAB = "[SWATSpawnerPlace]";
// The player's monster and its steering interface, and the parts of them a level file refers to.
inline constexpr const char* MONSTER_PREFAB = "[Monster]";
inline constexpr const char* MONSTER_CONTROLS_PREFAB = "[MonsterControls]";
inline constexpr const char* JOYSTICK_PATH = "Joystick";
inline constexpr const char* GROW_BOOSTER_RING_PATH = "GrowBoosterTimer";
inline constexpr const char* SPEED_BOOSTER_RING_PATH = "SpeedBoosterTimer";

// Tags the level's actors look for.
inline constexpr const char* DESTROYABLE_TAG = "DestroyableObject";
inline constexpr const char* PLAYER_TAG = "Player";
inline constexpr const char* GROW_BOOSTER_TAG = "GrowBooster";
inline constexpr const char* SPEED_BOOSTER_TAG = "SpeedBooster";
inline constexpr const char* CROWD_TAG = "CrowdPlace";
inline constexpr const char* GOLD_SPAWN_TAG = "GoldSpawn";

}  // namespace Scenes::City
