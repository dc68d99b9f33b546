// vexmoor_levelgen: writes the city levels' scene files from the level table.
//   vexmoor_levelgen [--table FILE] [--out DIR] [--level N]
// Without --level every level of the table is written, as Level_<n>.json in DIR (by default the
// source tree's assets/Scenes, the files that ship). Run it by hand after changing the table or
// the planner, and commit the files it writes; the level tests check that they match.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "city_planner.h"
#include "level_table.h"
#include "scenes/city/city_levels.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vexmoor_levelgen [--table FILE] [--out DIR] [--level N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string table = VEXMOOR_LEVEL_TABLE;
  std::string out = std::string(VEXMOOR_ASSETS_DIR) + "/Scenes";
  int only = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--table" && hasValue)
      table = argv[++i];
    else if (arg == "--out" && hasValue)
      out = argv[++i];
    else if (arg == "--level" && hasValue)
      only = std::atoi(argv[++i]);
    else
      return Usage();
  }

  std::ifstream in(table, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "vexmoor_levelgen: cannot read %s\n", table.c_str());
    return 1;
  }
  std::string error;
  const auto records = levelgen::ReadLevelTable(text.str(), error);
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
  if (!written) {
    std::fprintf(stderr, "vexmoor_levelgen: no level written\n");
    return 1;
  }
  return 0;
}
