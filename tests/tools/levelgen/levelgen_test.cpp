#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "city_planner.h"
#include "level_table.h"
#include "scenes/city/city_levels.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<levelgen::LevelSpec> Table() {
  std::string error;
  auto specs = levelgen::ReadLevelTable(ReadFile(VEXMOOR_LEVEL_TABLE), error);
  EXPECT_TRUE(specs.has_value()) << error;
  return specs.value_or(std::vector<levelgen::LevelSpec>{});
}

// The files that ship are the generator's, byte for byte: a change to the table or the planner
// shows here until the files are written again (vexmoor_levelgen).
TEST(LevelGeneratorTest, ShippedLevelFilesAreWhatTheGeneratorWrites) {
  const auto specs = Table();
  ASSERT_EQ(specs.size(), static_cast<std::size_t>(Scenes::City::CITY_LEVEL_COUNT));
  for (const levelgen::LevelSpec& spec : specs) {
    const std::string name = Scenes::City::CityLevelScene(spec.level) + ".json";
    SCOPED_TRACE(name);
    const std::string shipped =
        ReadFile(std::filesystem::path(VEXMOOR_ASSETS_DIR) / "Scenes" / name);
    const std::string written = levelgen::FormatSceneFile(levelgen::PlanLevel(spec));
    EXPECT_TRUE(shipped == written) << "run vexmoor_levelgen to write the level files again";
  }
}

TEST(LevelGeneratorTest, EveryLevelEndsWithItsRules) {
  for (const levelgen::LevelSpec& spec : Table()) {
    const auto level = levelgen::PlanLevel(spec);
    const auto& rules = level["objects"].back();
    EXPECT_EQ(rules["name"], "Level");
    EXPECT_EQ(rules["prefab"], "[LevelRules]");
  }
}

TEST(LevelGeneratorTest, AnotherSeedGivesAnotherCityOfTheSameGrid) {
  levelgen::LevelSpec spec = Table().at(4);
  const std::string first = levelgen::FormatSceneFile(levelgen::PlanLevel(spec));
  spec.seed += 1;
  const std::string second = levelgen::FormatSceneFile(levelgen::PlanLevel(spec));
  EXPECT_NE(first, second);
  EXPECT_EQ(first.substr(0, first.find("\"Lots\"")), second.substr(0, second.find("\"Lots\"")));
}

TEST(LevelGeneratorTest, ACityWithoutRoomForItsCrowdsIsRefused) {
  levelgen::LevelSpec spec = Table().at(0);
  spec.crowds = 40;
  spec.stickmen = 800;
  EXPECT_THROW(levelgen::PlanLevel(spec), std::runtime_error);
}

TEST(LevelGeneratorTest, ATableWithAFaultNamesTheRecord) {
  struct Case {
    const char* text;
    const char* expected;
  };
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
