#pragma once
// The authored numbers behind each city level: its street grid, its seed and how full it is.
// tools/levelgen/levels.json lists them, one record a level:
//   {"levels": [{"level": 1, "seed": 1101, "columns": 2, "rows": 2, "block": [7, 7],
//                "street": 2.6, "open": 0.5, "tall": 0, "props": 0.5, "cars": 0.25,
//                "crowds": 3, "stickmen": 36, "goldSpawns": 3, "goldStickmens": 1,
//                "boosters": 2, "swatPerWave": 3}, ...]}
// "open": share of blocks left as parks, squares and car parks; "tall": how much of what is built
// goes high (0 houses and shops .. 1 offices and skyscrapers); "props": how full the pavements
// are; "cars": the chance of a parked car at each kerb of a street; "stickmen" are shared out
// among the "crowds".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace levelgen {

struct LevelRecord {
  int level = 1;
  std::uint64_t seed = 1;
  int columns = 2;
  int rows = 2;
  engine::Vector2 block{7, 7};
  float street = 2.6f;
  float open = 0.5f;
  float tall = 0;
  float props = 0.5f;
  float cars = 0.25f;
  int crowds = 3;
  int stickmen = 36;
  int goldSpawns = 3;
  int goldStickmens = 1;
  int boosters = 2;
  int swatPerWave = 3;
};

// The records of the table, or nothing with `error` naming the first fault.
std::optional<std::vector<LevelRecord>> ReadLevelTable(std::string_view text, std::string& error);

}  // namespace levelgen
