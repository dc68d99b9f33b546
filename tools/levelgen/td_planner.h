#pragma once
// Lays out the tower-defence level from its table (tools/levelgen/td_level.json):
//   {"arena": [44, 44], "ringRadius": 13, "monster": [0, -5],
//    "entrances": [[x, z], ...],                          six, the first four the soldiers'
//    "waves": [{"icon": "Swat_M4",                        three
//               "subWaves": [["Swat_M4", 0, 4], ...]}]}   kind, seconds before it, how many
// The arena with its roads from every entrance to the tower in the middle and the props along
// them, the spawn points facing the tower, the monster by the tower, the attackers' templates,
// the level's conductor with the wave table, the interface with its tutorial and the waves'
// announcement.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace levelgen {

struct TDSubWave {
  std::string type;
  int delay = 0;
  int count = 0;
};

struct TDWave {
  std::string icon;
  std::vector<TDSubWave> subWaves;
};

struct TDLevelRecord {
  engine::Vector2 arena{44, 44};
  float ringRadius = 13;
  engine::Vector2 monster{0, -5};
  std::vector<engine::Vector2> entrances;
  std::vector<TDWave> waves;
};

// The table's record, or nothing with `error` naming the first fault.
std::optional<TDLevelRecord> ReadTDTable(std::string_view text, std::string& error);

// The level's scene file as a document ({"objects": [...]}).
nlohmann::ordered_json PlanTDLevel(const TDLevelRecord& record);

}  // namespace levelgen
