/*
 * Holds the level generator to its table and to the scene files on disk. Most tests take records
 * from Table(), plan one with PlanLevel and, where text matters, compare what FormatSceneFile
 * makes of it; the last feeds ReadLevelTable small faulty texts instead. Each test reads the table
 * afresh, so it can change a record without touching another test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "city_planner.h"
#include "level_table.h"
#include "scenes/city/city_levels.h"

namespace {

// Binary mode keeps line endings as they are on disk, which the byte comparison needs. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// EXPECT_TRUE records a failure without stopping, so an unreadable table gives an empty list here:
// the loops then run over nothing, and at() throws, which gtest also reports.
std::vector<levelgen::LevelRecord> Table() {
  std::string error;
  auto records = levelgen::ReadLevelTable(ReadFile(VEXMOOR_LEVEL_TABLE), error);
  EXPECT_TRUE(records.has_value()) << error;
  return records.value_or(std::vector<levelgen::LevelRecord>{});
}

// The files that ship are the generator's, byte for byte: a change to the table or the planner
// shows here until the files are written again (vexmoor_levelgen).
TEST(LevelGeneratorTest, ShippedLevelFilesAreWhatTheGeneratorWrites) {
  const auto records = Table();
  // The loop visits only the table's records, so this count is what notices a level missing from
  // the table or one too many.
  ASSERT_EQ(records.size(), static_cast<std::size_t>(Scenes::City::CITY_LEVEL_COUNT));
  for (const levelgen::LevelRecord& record : records) {
    const std::string name = Scenes::City::CityLevelScene(record.level) + ".json";
    SCOPED_TRACE(name);
    const std::string shipped =
        ReadFile(std::filesystem::path(VEXMOOR_ASSETS_DIR) / "Scenes" / name);
    const std::string written = levelgen::FormatSceneFile(levelgen::PlanLevel(record));
    EXPECT_TRUE(shipped == written) << "run vexmoor_levelgen to write the level files again";
  }
}

TEST(LevelGeneratorTest, EveryLevelEndsWithItsRules) {
  for (const levelgen::LevelRecord& record : Table()) {
    const auto level = levelgen::PlanLevel(record);
    const auto& rules = level["objects"].back();
    EXPECT_EQ(rules["name"], "Level");
    EXPECT_EQ(rules["prefab"], "[LevelRules]");
  }
}

TEST(LevelGeneratorTest, AnotherSeedGivesAnotherCityOfTheSameGrid) {
  levelgen::LevelRecord record = Table().at(4);
  const std::string first = levelgen::FormatSceneFile(levelgen::PlanLevel(record));
  record.seed += 1;
  const std::string second = levelgen::FormatSceneFile(levelgen::PlanLevel(record));
  EXPECT_NE(first, second);
  // Both texts must agree up to the "Lots" key, so the seed may change only what comes from there
  // on.
  EXPECT_EQ(first.substr(0, first.find("\"Lots\"")), second.substr(0, second.find("\"Lots\"")));
}

TEST(LevelGeneratorTest, ACityWithoutRoomForItsCrowdsIsRefused) {
  levelgen::LevelRecord record = Table().at(0);
  record.crowds = 40;
  record.stickmen = 800;
  EXPECT_THROW(levelgen::PlanLevel(record), std::runtime_error);
}

TEST(LevelGeneratorTest, ATableWithAFaultNamesTheRecord) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each expected text is a part of the message, and records count from 0: the fault in the second
  // record is reported as levels[1].
  const Case cases[] = {
      {R"({"levels": [{"level": 1}, {"level": 2, "columns": "many"}]})", "levels[1]: \"columns\""},
      {R"({"levels": [{"level": 1, "goldSpawns": 2, "goldStickmens": 3}]})", "levels[0]"},
      {R"({"levels": [{"level": 1, "block": [7]}]})", "levels[0]: \"block\" must be two numbers"},
      {R"([1, 2])", "needs an object with the array \"levels\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(levelgen::ReadLevelTable(c.text, error).has_value());
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
