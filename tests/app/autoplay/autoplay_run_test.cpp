// The headless demo end to end: the real executable, a fresh data folder, the bot's lines and the
// documents it leaves behind.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/local_notifications.h"
#include "engine/prefs/file_preferences.h"
#include "game/core/save/save_manager.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int exitCode = -1;
  std::vector<std::string> lines;

  // The index of the first line at or after `from` that holds `text`, or -1.
  int Find(const std::string& text, int from = 0) const {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[i].find(text) != std::string::npos) return i;
    return -1;
  }
  std::string All() const {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
};

// The game run by the bot from the data folder; `flags` after the seed's.
GameRun Play(const fs::path& dataDir, const std::string& flags, int seed = 3) {
  const fs::path out = dataDir.parent_path() / (dataDir.filename().string() + ".out");
  const std::string command = std::string("\"") + VEXMOOR_EXECUTABLE +
                              "\" --headless --autoplay --seed " + std::to_string(seed) + " " +
                              flags + " --data-dir \"" + dataDir.string() + "\" > \"" +
                              out.string() + "\" 2>&1";
  GameRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  fs::remove(out);
  return run;
}

// The run's error lines.
std::vector<std::string> Errors(const GameRun& run) {
  std::vector<std::string> errors;
  for (const auto& line : run.lines)
    if (line.find("error: ") != std::string::npos) errors.push_back(line);
  return errors;
}

// key -> value of every entry of the saved document.
std::map<std::string, nlohmann::json> SavedValues(const fs::path& dataDir) {
  engine::FilePreferences prefs(dataDir / engine::FilePreferences::kDefaultFileName);
  auto text = prefs.GetString(Core::Tools::Saves::SaveManager::SAVE_KEY);
  std::map<std::string, nlohmann::json> values;
  if (!text) return values;
  const auto doc = nlohmann::json::parse(*text);
  for (const char* list : {"_intData", "_floatData", "_stringData", "_boolData"})
    for (const auto& entry : doc.at(list)) values[entry.at("key")] = entry.at("value");
  return values;
}

nlohmann::json Reminders(const fs::path& dataDir) {
  std::ifstream in(dataDir / engine::LocalNotifications::kDefaultFileName);
  return nlohmann::json::parse(in).at("notifications");
}

class AutoplayRunTest : public ::testing::Test {
 protected:
  AutoplayRunTest() {
    // One folder per process: suites of several checkouts may run on one machine at once.
    dataDir = fs::path(::testing::TempDir()) /
              ("vexmoor_autoplay_run_" + std::to_string(static_cast<long>(::getpid())));
    fs::remove_all(dataDir);
  }
  ~AutoplayRunTest() override { fs::remove_all(dataDir); }
  fs::path dataDir;
};

TEST_F(AutoplayRunTest, AFreshInstallPlaysFromStartUpThroughTheFirstLevelBackToTheLaboratory) {
  const GameRun first = Play(dataDir, "--levels 1");
  ASSERT_EQ(first.exitCode, 0) << first.All();

  // The run in order: boot, first-start save with the reminder, the splash to its end, the
  // laboratory's first mix guided finger by finger once the camera has flown in, the summoned
  // monster's first level from its hint to its result, and back in the laboratory.
  int at = first.Find("scene: Init");
  ASSERT_GE(at, 0) << first.All();
  for (const char* next : {"start-up: return reminder #1 scheduled",
                           "save: ",
                           "scene: Splash",
                           "splash: the intro plays",
                           "splash: the monster swings",
                           "splash: the intro is over",
                           "scene: Labaratory",
                           "monitor: CHOOSE INGREDIENT",
                           "tutorial: a finger points at fangs",
                           "tap: fangs",
                           "tutorial: a finger points at fire",
                           "tap: fire",
                           "tutorial: a finger points at MIX",
                           "tap: MIX",
                           "save: ",
                           "monster summoned: ",
                           "scene: Level_1",
                           "level: Level_1 starts: city 2 x 2 blocks",
                           "tap: Tap to start",
                           "level end: Level_1 ",
                           "scene: Labaratory",
                           "autoplay: stops: 1 level played"}) {
    at = first.Find(next, at);
    ASSERT_GE(at, 0) << "missing \"" << next << "\" in order:\n" << first.All();
  }
  const int stop = at;
  EXPECT_TRUE(Errors(first).empty()) << first.All();
  // The level's end as the result panel credited it, and saved.
  const std::string end = first.lines[static_cast<std::size_t>(first.Find("level end: "))];
  const bool won = end.find("Level_1 won, share ") != std::string::npos;
  ASSERT_TRUE(won || end.find("Level_1 lost, share ") != std::string::npos) << end;
  EXPECT_GE(first.Find("vexmoor headless: "), stop);

  auto saved = SavedValues(dataDir);
  EXPECT_EQ(saved["IsFirstStart"], false);
  EXPECT_FLOAT_EQ(saved["Music_volume"].get<float>(), 0.7f);
  EXPECT_FLOAT_EQ(saved["Sound_volume"].get<float>(), 0.7f);
  EXPECT_EQ(saved["ReturnNotificationIdentificator"], 1);
  EXPECT_EQ(saved["current_level"], won ? 2 : 1) << end;
  EXPECT_EQ(saved["Level_1_Stars"], won ? nlohmann::json(3) : nlohmann::json()) << end;
  EXPECT_GT(saved["Gold"].get<int>(), 0) << "the coins the run picked up stay credited";
  // The summoned monster is opened for good, and the two ingredients lost their badges.
  const std::string line = first.lines[static_cast<std::size_t>(first.Find("monster summoned: "))];
  const std::string monster =
      line.substr(line.find(": ") + 2, line.find(',') - line.find(": ") - 2);
  EXPECT_EQ(saved[monster + "_opened"], true) << monster;
  int used = 0;
  for (const auto& [key, value] : saved) used += key.ends_with("_IsUsed") && value == true;
  EXPECT_GE(used, 2);
  const auto reminders = Reminders(dataDir);
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(reminders[0].at("id"), 1);

  // The next start within two days moves the same reminder and keeps the volumes alone.
  const GameRun second = Play(dataDir, "--frames 200");
  ASSERT_EQ(second.exitCode, 0) << second.All();
  EXPECT_GE(second.Find("start-up: return reminder #1 moved"), 0) << second.All();
  EXPECT_GE(second.Find("autoplay: stops: the frame limit is reached"), 0) << second.All();
  EXPECT_EQ(Reminders(dataDir).size(), 1u);
  EXPECT_EQ(SavedValues(dataDir)["ReturnNotificationIdentificator"], 1);
}

TEST_F(AutoplayRunTest, TheSameSeedPlaysTheSameRunLineForLineThroughTheUpgradeTutorial) {
  const fs::path otherDir = dataDir.string() + "_again";
  fs::remove_all(otherDir);
  const GameRun first = Play(dataDir, "--levels 3", 11);
  const GameRun second = Play(otherDir, "--levels 3", 11);
  fs::remove_all(otherDir);
  ASSERT_EQ(first.exitCode, 0) << first.All();
  ASSERT_GE(first.Find("autoplay: stops: 3 levels played"), 0) << first.All();
  // The third level needs the upgrade tutorial's upgrade in the collection first.
  EXPECT_GE(first.Find("tap: UPGRADE", first.Find("level end: Level_2")), 0) << first.All();
  ASSERT_GE(first.Find("fires at now + 48 h"), 0) << "the reminder's time, told relative";
  EXPECT_EQ(first.All(), second.All());
  // The bot steers on the seed: another one plays another run.
  const GameRun third = Play(otherDir, "--levels 1", 12);
  fs::remove_all(otherDir);
  EXPECT_NE(first.lines[static_cast<std::size_t>(first.Find("level end: Level_1"))],
            third.lines[static_cast<std::size_t>(std::max(third.Find("level end: Level_1"), 0))]);
}

}  // namespace

// The tower-defence level played by the bot from its first-time hint through the three waves to
// its result, and back in the laboratory; the win is paid and the tower-defence stars start again.
TEST_F(AutoplayRunTest, TheTowerDefenceLevelIsPlayedThroughItsWavesBackToTheLaboratory) {
  const GameRun run = Play(dataDir, "--scene Level_TD --levels 1");
  ASSERT_EQ(run.exitCode, 0) << run.All();
  int at = run.Find("scene: Level_TD");
  ASSERT_GE(at, 0) << run.All();
  for (const char* next :
       {"level: Level_TD starts: 6 spawn points, the tower at 100 hp", "tap: the hint away",
        "wave 1 comes", "wave 2 comes", "wave 3 comes", "level end: Level_TD ", "scene: Labaratory",
        "autoplay: stops: 1 level played"}) {
    at = run.Find(next, at);
    ASSERT_GE(at, 0) << "missing \"" << next << "\" in order:\n" << run.All();
  }
  EXPECT_TRUE(Errors(run).empty()) << run.All();
  const std::string end = run.lines[static_cast<std::size_t>(run.Find("level end: "))];
  ASSERT_NE(end.find("Level_TD won in wave 3"), std::string::npos) << end;
  auto saved = SavedValues(dataDir);
  EXPECT_EQ(saved["CompletedFirstTDTutorial"], true);
  EXPECT_EQ(saved["TD_Stars"], 0);
  EXPECT_GT(saved["Gold"].get<int>(), 0);
}

// A tower that falls at the first shot: the bot refuses the retry on the fail screen and goes back
// to the laboratory; the stars still missing are stored, and nothing of the lost level is paid.
TEST_F(AutoplayRunTest, ALostTowerDefenceLevelIsLeftByItsFailScreen) {
  const fs::path assets = dataDir.parent_path() / (dataDir.filename().string() + "_assets");
  fs::remove_all(assets);
  fs::copy(VEXMOOR_ASSETS_DIR, assets, fs::copy_options::recursive);
  const fs::path level = assets / "Scenes" / "Level_TD.json";
  nlohmann::ordered_json scene = nlohmann::ordered_json::parse(std::ifstream(level));
  for (auto& object : scene["objects"])
    if (object["name"] == "Tower") object["components"]["TD::Tower"]["_hp"] = 0.5;
  std::ofstream(level) << scene.dump();

  const GameRun run =
      Play(dataDir, "--scene Level_TD --levels 1 --assets \"" + assets.string() + "\"");
  fs::remove_all(assets);
  ASSERT_EQ(run.exitCode, 0) << run.All();
  int at = run.Find("level: Level_TD starts: 6 spawn points, the tower at 1 hp");
  ASSERT_GE(at, 0) << run.All();
  for (const char* next : {"wave 1 comes", "level end: Level_TD lost in wave 1, the tower at 0 hp",
                           "scene: Labaratory", "autoplay: stops: 1 level played"}) {
    at = run.Find(next, at);
    ASSERT_GE(at, 0) << "missing \"" << next << "\" in order:\n" << run.All();
  }
  EXPECT_TRUE(Errors(run).empty()) << run.All();
  auto saved = SavedValues(dataDir);
  EXPECT_EQ(saved["TD_Stars"], 2);
  EXPECT_EQ(saved["CompletedFirstTDTutorial"], nlohmann::json());
}
