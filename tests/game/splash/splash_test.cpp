/*
 * Runs the splash scene in a headless world and checks when its music, its swing and its change to
 * the laboratory happen. Open() prepares clips, services, scenes and managers; the tests then step
 * the world frame by frame, often through SecondsUntil, and watch the active scene, the audio
 * players and the IS_FIRST_START value in BufferManager, which is set when the intro ends or is
 * skipped. The managers are reached through static calls, so static state is reset both in Open()
 * and in the destructor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/wav.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/device/core_settings.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/progress/save_keys.h"
#include "game/splash/splash_cat_scene.h"
#include "game/splash/splash_intro.h"
#include "scenes/content.h"
#include "scenes/prefabs/loading_screen_prefab.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

namespace {

using Core::Audio::AudioController;
using Core::Audio::AudioGroup;
using Core::SceneManagement::CustomSceneLoader;
using Core::Tools::BufferManager;
using Core::Tools::Saves::SaveManager;
using Splash::SplashCatScene;
using Splash::SplashIntro;

// The splash scene as the game builds it, in a headless world with its two clips, the game's
// loading screen and a stand-in laboratory (unless a test leaves it out).
class SplashTest : public ::testing::Test {
 protected:
  // Each test calls this first, as the pointers below are null until then. It is not a constructor
  // because a test chooses whether the laboratory exists.
  void Open(bool withLaboratory = true) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("vexmoor_splash_") + test->name());
    WriteClip(SplashCatScene::MUSIC, 1.0f);
    WriteClip(SplashCatScene::ATTACK_SOUND, 0.5f);

    // Comes before the services are installed, so nothing an earlier test left in static state
    // reaches this world.
    engine::StaticReset::ResetAll();
    engine::World& w = world.GetWorld();
    engine::InstallEngineServices(
        w, engine::EngineServicesConfig::Headless({folder, VEXMOOR_ASSETS_DIR}, &prefs));
    input = w.Get<engine::ScriptedInput>();
    scenes = w.Get<engine::SceneManager>();
    Scenes::RegisterPrefabs(*w.Get<engine::Resources>());
    scenes->Register(
        Scenes::SPLASH_SCENE,
        Scenes::SceneFromFile(Scenes::SPLASH_SCENE, Scenes::MakeSceneComponentTypes()));
    // The object's name is what InLaboratory() looks for, so finding it means this scene has come
    // alive.
    if (withLaboratory)
      scenes->Register(SplashCatScene::NEXT_SCENE,
                       [](engine::Scene& s) { s.CreateObject("in Labaratory"); });
    Core::Settings::CoreSettingsData settings;
    settings.mainLoadingScreen = Scenes::LOADING_SCREEN_PREFAB;
    Core::Settings::CoreSettings::SetData(settings);

    // No frame is stepped in here, so the save, the audio and the scene loader are ready before
    // the test's first Step.
    scenes->LoadNow(Scenes::SPLASH_SCENE);
    SaveManager::Load();
    AudioController::Init();
    CustomSceneLoader::Init();
  }

  ~SplashTest() override {
    engine::StaticReset::ResetAll();
    std::filesystem::remove_all(folder);
  }

  // Writes a mono clip of one constant level: 0.5 seconds at 8000 samples a second gives 4000
  // samples. The folders below the root have to match the place where the game looks for its
  // sounds.
  void WriteClip(const std::string& name, float seconds) {
    std::filesystem::path file = folder / "Audio/NonLocalizedSounds" / (name + ".wav");
    std::filesystem::create_directories(file.parent_path());
    engine::WavData wav;
    wav.sampleRate = 8000;
    wav.channels = 1;
    wav.samples.assign(static_cast<std::size_t>(seconds * wav.sampleRate), 1000);
    std::ofstream(file, std::ios::binary) << engine::EncodeWav(wav);
  }

  std::string Active() const { return scenes->ActiveScene() ? scenes->ActiveScene()->Name() : ""; }
  bool InLaboratory() { return world.GetWorld().Find("in Labaratory") != nullptr; }
  // Reads the value kept for this run, not the one in the save.
  bool FirstVisitMarked() const {
    return BufferManager::Get<bool>(BufferKeys::IS_FIRST_START.name);
  }
  SplashCatScene* Director() { return world.GetWorld().FindObjectOfType<SplashCatScene>(); }

  // Tests the condition before the first step, so one that already holds gives 0 seconds, which
  // still counts as a result. Time is the world's unscaled time; nullopt means that the limit
  // passed first.
  template <class Pred>
  std::optional<double> SecondsUntil(Pred pred, float limit = 12.0f) {
    const double start = world.GetTime().UnscaledTime();
    while (!pred()) {
      if (world.GetTime().UnscaledTime() - start > limit) return std::nullopt;
      world.Step();
    }
    return world.GetTime().UnscaledTime() - start;
  }

  std::filesystem::path folder;
  // Declared before the world, whose services point to it, so that it is destroyed later.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::SceneManager* scenes = nullptr;
  engine::ScriptedInput* input = nullptr;
};

TEST_F(SplashTest, IntroPlaysItsMusicAndSwingThenEntersThePreloadedLaboratory) {
  Open();
  world.Step(2);
  ASSERT_NE(Director(), nullptr);
  Core::Audio::AudioPlayer* music = Director()->Music();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->GetAudioGroup(), AudioGroup::Music);
  EXPECT_FLOAT_EQ(music->CustomVolume(), SplashCatScene::MUSIC_VOLUME);
  EXPECT_TRUE(music->IsLoop());
  EXPECT_TRUE(CustomSceneLoader::IsLoading()) << "the laboratory loads behind the splash";
  EXPECT_FALSE(InLaboratory());

  auto swing = SecondsUntil(
      [&] { return !AudioController::FindPlayers(SplashCatScene::ATTACK_SOUND).empty(); });
  ASSERT_TRUE(swing);
  // Timing began after the two steps above, and the tolerance takes them in.
  EXPECT_NEAR(*swing, SplashIntro::START_DELAY + SplashIntro::ATTACK_AT, 0.1);
  EXPECT_FALSE(FirstVisitMarked());
  EXPECT_EQ(Active(), Scenes::SPLASH_SCENE);

  auto left = SecondsUntil([&] { return FirstVisitMarked(); });
  ASSERT_TRUE(left);
  // The second wait is counted from the swing, so the two are added to get the whole intro.
  EXPECT_NEAR(*swing + *left, SplashIntro::START_DELAY + SplashIntro::LENGTH, 0.1);
  ASSERT_TRUE(SecondsUntil([&] { return InLaboratory(); }, 3.0f)) << "behind the curtain";
  ASSERT_TRUE(SecondsUntil([&] { return !CustomSceneLoader::IsSwapping(); }, 3.0f));
  EXPECT_EQ(Active(), "Labaratory");
  EXPECT_EQ(Director(), nullptr) << "the splash is released";
}

TEST_F(SplashTest, ReleasingSLeavesAtOnceAndOnlyTheFirstLeaveMarksTheVisit) {
  Open();
  world.Step(3);
  // The key is held over one frame of its own, so that press and release can be told apart.
  input->KeyDown(engine::KeyCode::S);
  world.Step();
  EXPECT_FALSE(FirstVisitMarked()) << "the release counts, not the press";
  input->KeyUp(engine::KeyCode::S);
  world.Step();
  EXPECT_TRUE(FirstVisitMarked());
  EXPECT_TRUE(CustomSceneLoader::IsSwapping());

  // The laboratory takes the run value in as it comes alive; a late second release on the
  // splash must not hand it the intro again.
  BufferManager::Add(BufferKeys::IS_FIRST_START.name, false);
  // Press and release both arrive before a single Step, while the change of scene is already under
  // way.
  input->KeyDown(engine::KeyCode::S);
  input->KeyUp(engine::KeyCode::S);
  world.Step();
  EXPECT_FALSE(FirstVisitMarked());
  ASSERT_TRUE(SecondsUntil([&] { return InLaboratory(); }, 3.0f));
}

TEST_F(SplashTest, WithoutALaboratoryTheSplashEndsItsIntroAndStays) {
  Open(/*withLaboratory=*/false);
  world.Step();
  // Loading begins with the splash, so the error is there after one frame, long before the intro
  // ends.
  EXPECT_TRUE(world.Log().ContainsError("\"Labaratory\" couldn't be loaded"));
  ASSERT_TRUE(SecondsUntil([&] { return FirstVisitMarked(); }));
  // Two more seconds give a wrongly started change of scene time to show.
  world.StepSeconds(2);
  EXPECT_EQ(Active(), Scenes::SPLASH_SCENE);
  EXPECT_FALSE(CustomSceneLoader::IsSwapping());
}

}  // namespace
