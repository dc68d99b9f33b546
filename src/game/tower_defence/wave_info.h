#pragma once
// The tower-defence level's wave table: which attacker kind a template makes (WaveEnemie), and the
// level's waves (WaveInfo), each a list of sub-waves spawned in order (SubWave).
//
// Scene files give each record as a list, its fields in the order below; a kind is given by its
// name ("Swat_M4", "Tank", "Launchers", "Jeep") or its number:
//   WaveEnemie  ["Swat_M4", {"ref": "Templates/SWAT"}]
//   SubWave     ["Jeep", 3, 2]                       kind, delayForSpawn, count
//   WaveInfo    ["Tank", 0, [[...], [...]]]          icon, delayForStart, subWaves

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/tower_defence/enemies/enemy.h"

namespace TD {

enum class WaveType { Swat_M4 = 0, Tank = 1, Launchers = 2, Jeep = 3 };

// The kind's name as scene files give it; "?" for a number outside the enumeration.
const char* WaveTypeName(WaveType type);

struct WaveEnemie {
  WaveType type = WaveType::Tank;
  // An inactive attacker the level copies for this kind.
  engine::Handle<Enemies::Enemy> enemyTemplate;
};

struct SubWave {
  WaveType type = WaveType::Tank;
  int delayForSpawn = 0;  // seconds
  int count = 0;
};

struct WaveInfo {
  // Neither is read by the level: the kind a wave's announcement may show, and its lead time.
  WaveType icon = WaveType::Tank;
  int delayForStart = 0;
  std::vector<SubWave> subWaves;
};

}  // namespace TD

namespace engine {

template <>
struct FieldConverter<TD::WaveType> {
  static bool Set(const FieldValue& v, TD::WaveType& out);
  static std::string Expected() { return "\"Swat_M4\", \"Tank\", \"Launchers\" or \"Jeep\""; }
};

template <>
struct FieldConverter<TD::WaveEnemie> {
  static bool Set(const FieldValue& v, TD::WaveEnemie& out);
  static std::string Expected() { return "[kind, reference to an attacker template]"; }
};

template <>
struct FieldConverter<TD::SubWave> {
  static bool Set(const FieldValue& v, TD::SubWave& out);
  static std::string Expected() { return "[kind, delayForSpawn, count]"; }
};

template <>
struct FieldConverter<TD::WaveInfo> {
  static bool Set(const FieldValue& v, TD::WaveInfo& out);
  static std::string Expected() { return "[icon kind, delayForStart, [sub-waves]]"; }
};

}  // namespace engine
