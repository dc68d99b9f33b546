// vexmoor_levelgen: writes the levels' scene files from the level tables.
//   vexmoor_levelgen [--table FILE] [--td-table FILE] [--out DIR] [--level N]
// Without --level every city level of the table is written, as Level_<n>.json in DIR (by default
// the source tree's assets/Scenes, the files that ship), and the tower-defence level from its own
// table as Level_TD.json. Run it by hand after changing a table or a planner, and commit the files
// it writes; the level tests check that they match.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "city_planner.h"
#include "level_table.h"
#include "scenes/city/city_levels.h"
#include "scenes/td/td_prefabs.h"
#include "td_planner.h"

namespace {

int Usage() {
  std::fprintf(
      stderr, "usage: vexmoor_levelgen [--table FILE] [--td-table FILE] [--out DIR] [--level N]\n");
  return 2;
}

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  text = out.str();
  if (in) return true;
  std::fprintf(stderr, "vexmoor_levelgen: cannot read %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string table = VEXMOOR_LEVEL_TABLE;
  std::string tdTable = VEXMOOR_TD_TABLE;
  std::string out = std::string(VEXMOOR_ASSETS_DIR) + "/Scenes";
  int only = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--table" && hasValue)
      table = argv[++i];
    else if (arg == "--td-table" && hasValue)
      tdTable = argv[++i];
    else if (arg == "--out" && hasValue)
      out = argv[++i];
    else if (arg == "--level" && hasValue)
      only = std::atoi(argv[++i]);
    else
      return Usage();
  }

  std::string text;
  if (!ReadText(table, text)) return 1;
  std::string error;
  const auto records = levelgen::ReadLevelTable(text, error);
  if (!records) {
    std::fprintf(stderr, "vexmoor_levelgen: %s: %s\n", table.c_str(), error.c_str());
    return 1;
  }
  int written = 0;
  for (const levelgen::LevelRecord& record : *records) {
    if (only && record.level != only) continue;
    std::string file;
    try {
      file = levelgen::FormatSceneFile(levelgen::PlanLevel(record));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vexmoor_levelgen: %s\n", e.what());
      return 1;
    }
    const std::string path = out + "/" + Scenes::City::CityLevelScene(record.level) + ".json";
    std::ofstream(path, std::ios::binary) << file;
    std::printf("%s\n", path.c_str());
    ++written;
  }
  if (!only) {
    if (!ReadText(tdTable, text)) return 1;
    const auto td = levelgen::ReadTDTable(text, error);
    if (!td) {
      std::fprintf(stderr, "vexmoor_levelgen: %s: %s\n", tdTable.c_str(), error.c_str());
      return 1;
    }
    const std::string path = out + "/" + Scenes::TowerDefence::TD_LEVEL_SCENE + ".json";
    std::ofstream(path, std::ios::binary) << levelgen::FormatSceneFile(levelgen::PlanTDLevel(*td));
    std::printf("%s\n", path.c_str());
    ++written;
  }
  if (!written) {
    std::fprintf(stderr, "vexmoor_levelgen: no level written\n");
    return 1;
  }
  return 0;
}
