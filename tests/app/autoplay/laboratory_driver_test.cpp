// The bot in the real laboratory, in process: it follows the first-mix tutorial's fingers and,
// without a tutorial, finds a pair that makes a monster it has not made yet.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/core_initializer.h"
#include "game/core/device/core_settings.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/scenes/scene_loader.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/laboratory/tutorial.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"
#include "scenes/content.h"
#include "scenes/laboratory/labaratory_scene.h"

namespace {

using Core::Tools::Saves::SaveManager;

// Fixture that runs the real game content headless, with the bot writing its log to a temporary
// file. A test sets any saves it needs, calls OpenLab, then Play, and checks the lines that Play
// returns.
class LaboratoryDriverTest : public ::testing::Test {
 protected:
  LaboratoryDriverTest() {
    engine::World& w = world.GetWorld();
    engine::InstallEngineServices(
        w, engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
    // Statics outlive a fixture when several tests share a process, so leftovers are cleared
    // before the content is registered and the game initialised.
    engine::StaticReset::ResetAll();
    Scenes::RegisterContent(w);
    Core::CoreInitializer::Init();
    Core::SceneManagement::CustomSceneLoader::Init();
    out = std::tmpfile();
  }
  ~LaboratoryDriverTest() override {
    // The bot was given out, and members are destroyed only after this body, so it is released by
    // hand before the file closes.
    bot.reset();
    engine::StaticReset::ResetAll();
    std::fclose(out);
  }

  void OpenLab() {
    bot = std::make_unique<app::autoplay::Autoplay>(world.GetWorld(), out);
    ASSERT_NE(world.GetWorld().Get<engine::SceneManager>()->LoadNow(Scenes::LABARATORY_SCENE),
              nullptr);
  }

  // Lets the bot play until it stops; its lines.
  std::vector<std::string> Play(float seconds = 30) {
    // The limit counts the world's unscaled time, which moves as frames are stepped, not real
    // time. If the bot has not finished by then, the lines so far are returned.
    const double end = world.GetTime().UnscaledTime() + seconds;
    while (!bot->Finished() && world.GetTime().UnscaledTime() < end) {
      bot->BeforeFrame();
      world.Step();
    }
    std::vector<std::string> lines;
    // The stream was being written, and C requires a repositioning before it may be read.
    // Rewinding also makes the log readable from its first line.
    std::rewind(out);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      // Drops everything up to the first "] ", so a line of the form "[1.5] tap: fire" is compared
      // as "tap: fire".
      lines.push_back(line.substr(line.find("] ") + 2));
    }
    return lines;
  }

  static std::string Dump(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
  // Whether `expected` occur in this order among the lines, each as the start of a line.
  static void ExpectInOrder(const std::vector<std::string>& lines,
                            const std::vector<std::string>& expected) {
    // The position only moves forward and steps past each match, so two equal entries need two
    // separate lines, while unrelated lines in between are skipped.
    std::size_t at = 0;
    for (const std::string& e : expected) {
      while (at < lines.size() && !lines[at].starts_with(e)) ++at;
      ASSERT_LT(at, lines.size()) << "missing \"" << e << "\" in order:\n" << Dump(lines);
      ++at;
    }
  }

  // Declared before world so that it is destroyed after it: the engine services were given its
  // address.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  std::FILE* out = nullptr;
  std::unique_ptr<app::autoplay::Autoplay> bot;
};

TEST_F(LaboratoryDriverTest, FollowsTheFirstMixTutorialFingerByFinger) {
  OpenLab();
  world.Step(2);
  ASSERT_NE(Labaratory::Tutorial::Current(), nullptr);
  Labaratory::Tutorial::Current()->TryFirstStartTutorial();
  const auto lines = Play();
  ExpectInOrder(
      lines, {"tutorial: a finger points at fangs", "tap: fangs",
              "tutorial: a finger points at fire", "tap: fire", "tutorial: a finger points at MIX",
              "tap: MIX", "monster summoned: ", "scene: Level_1", "level: Level_1 starts: "});
  // The bot prints this when it picks a pair by itself, which must not happen while the fingers
  // lead it.
  for (const auto& line : lines) EXPECT_FALSE(line.starts_with("bot: tries")) << line;
}

TEST_F(LaboratoryDriverTest, WithoutATutorialMakesAMonsterItHasNotMadeYet) {
  // The saves go in before OpenLab, so the laboratory loads with these tutorials already done.
  for (const auto& key :
       {SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL, SaveKeys::COMPLETED_NEW_INGRADIENT_MIX_TUTORIAL,
        SaveKeys::COMPLETED_UPGRADE_TUTORIAL})
    SaveManager::SetBool(key.name, true);
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 9);
  // The first mix's monster is made already: the bot must look further.
  const MonsterInfo& first = MonstersDB::Current().monsters().front();
  first.SetIsOpened(true);
  OpenLab();
  const auto lines = Play();
  ExpectInOrder(lines, {"bot: tries ", "tap: ", "tap: ", "tap: MIX", "monster summoned: "});

  std::string tried, summoned;
  for (const auto& line : lines) {
    if (line.starts_with("bot: tries ")) tried = line.substr(11);
    // 18 is the length of the prefix. In "monster summoned: Bob, new" the comma is at 21, so the
    // name is 21 - 18 = 3 characters.
    if (line.starts_with("monster summoned: ")) summoned = line.substr(18, line.find(',') - 18);
  }
  // "fangs and fire" splits into "fangs" and "fire"; 5 is the length of the separator.
  const std::string a = tried.substr(0, tried.find(" and ")),
                    b = tried.substr(tried.find(" and ") + 5);
  const MonsterInfo* made = nullptr;
  for (const MonsterInfo& m : MonstersDB::Current().monsters())
    if (m.name == summoned) made = &m;
  ASSERT_NE(made, nullptr) << Dump(lines);
  EXPECT_NE(made->name, first.name);
  EXPECT_TRUE(made->recipeInfo.IsMadeBy(a, b)) << a << " + " << b << " made " << summoned;
}

}  // namespace
