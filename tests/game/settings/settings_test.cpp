/*
 * Tests the settings panel from the input layer down to the audio volumes, the save and the
 * device. The constructor writes a short sound file, installs headless services over a temporary
 * folder and in-memory preferences, and loads the save. A test then changes stored values if it
 * needs to and calls Build, which creates the panel and opens it. After that it taps or drags at
 * screen points and reads the results from the widgets, AudioController, SaveManager or the fake
 * device.
 */
#include "game/core/device/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/wav.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/static_reset.h"
#include "engine/device/headless_device.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/device/core_settings.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"
#include "scenes/prefabs/settings_panel_prefab.h"

namespace {

using Core::Audio::AudioController;
using Core::Audio::AudioGroup;
using Core::Tools::Settings;
using Core::Tools::Saves::SaveManager;

// The panel as the game builds it, on a 540 x 960 headless screen, driven through the input layer.
class SettingsTest : public ::testing::Test {
 protected:
  // The order matters: the clip is on disk before the services receive the folder, and the save is
  // loaded after the preferences it is kept in are installed. The folder carries the test's name,
  // so two tests of this fixture do not share files.
  SettingsTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("vexmoor_settings_") + test->name());
    std::filesystem::path clip =
        folder / "Audio/NonLocalizedSounds" / (std::string(Settings::SWITCH_SOUND) + ".wav");
    std::filesystem::create_directories(clip.parent_path());
    engine::WavData wav;
    wav.sampleRate = 8000;
    wav.channels = 1;
    // 800 samples at 8000 per second make a clip of 0.1 s.
    wav.samples.assign(800, 1000);
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before the services start.
    std::ofstream(clip, std::ios::binary) << engine::EncodeWav(wav);

    engine::World& w = world.GetWorld();
    engine::InstallEngineServices(w, engine::EngineServicesConfig::Headless({folder}, &prefs));
    device = w.Get<engine::HeadlessDevice>();
    input = w.Get<engine::ScriptedInput>();
    Core::Settings::CoreSettingsData settings;
    settings.storePageUrl = "https://vexmoor.example/store/vexmoor";
    Core::Settings::CoreSettings::SetData(settings);
    SaveManager::Load();
  }
  ~SettingsTest() override {
    engine::StaticReset::ResetAll();
    std::filesystem::remove_all(folder);
  }

  // Builds the panel over the current save and opens it.
  void Build() {
    // Stored volumes and switches must be set before Build, because the panel takes its starting
    // state from them. The last wait outlasts the slide, so taps afterwards meet the controls at
    // their final places.
    AudioController::Init();
    engine::GameObject& root = Scenes::BuildSettingsPanel(world.GetScene(), nullptr);
    panel = root.GetComponent<Settings>();
    panel->SetMixerControls([this] { ++mixerHidden; }, [this] { ++mixerShown; });
    world.Step();
    panel->Open();
    world.StepSeconds(Settings::SLIDE_DURATION + 0.1f);
  }

  // The name must belong to an active object that carries a T, since the world's Find gives null
  // for a hidden one.
  template <class T>
  T& Find(const char* name) {
    return *world.GetWorld().Find(name)->GetComponent<T>();
  }
  engine::Toggle& Mute() { return Find<engine::Toggle>("MuteToggle"); }
  engine::Toggle& Vibro() { return Find<engine::Toggle>("VibroToggle"); }
  engine::Slider& Volume() { return Find<engine::Slider>("VolumeSlider"); }

  // A point along an element, from its left edge (0) to its right edge (1), in screen pixels.
  static engine::Vector2 Along(engine::Component& element, float share) {
    // Corners 0 and 3 give the left and right edges, 0 and 1 the height to average. The share is
    // not clamped: on an element from x = 100 to 300, 0.6 gives 220 and -0.2 gives 60, left of the
    // element.
    engine::Vector3 corners[4];
    element.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    const float y = (corners[0].y + corners[1].y) / 2;
    return {corners[0].x + share * (corners[3].x - corners[0].x), y};
  }
  // Press and release fall in separate frames, so the interface sees the pointer go down before it
  // comes up.
  void Tap(const engine::Vector2& p) {
    input->Press(p);
    world.Step();
    input->Release(p);
    world.Step();
  }
  void ExpectVolumes(float v) {
    EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Music), v);
    EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Sound), v);
    EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Voice), v);
  }
  std::size_t SwitchSounds() const {
    return AudioController::FindPlayers(Settings::SWITCH_SOUND).size();
  }
  engine::Color ColorOf(engine::Toggle& toggle) { return toggle.TargetGraphic()->GetColor(); }

  std::filesystem::path folder;
  // Declared before the world and so destroyed after it: the services in the world were given its
  // address.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::HeadlessDevice* device = nullptr;
  engine::ScriptedInput* input = nullptr;
  Settings* panel = nullptr;
  int mixerHidden = 0, mixerShown = 0;
};

TEST_F(SettingsTest, SliderAndMuteSwitchDriveEachOtherAndAllThreeVolumes) {
  Build();
  ASSERT_FALSE(Mute().IsOn());
  EXPECT_EQ(ColorOf(Mute()), Settings::OFF_COLOR);

  // Dragging the slider down to nothing mutes, silently: the sound is the switch's own.
  input->Press(Along(Volume(), 0.6f));
  world.Step();
  // Going past the left edge makes the slider clamp to exactly 0, which a point on the edge might
  // miss by rounding.
  input->MoveTo(Along(Volume(), -0.2f));
  world.Step();
  input->Release();
  world.Step();
  EXPECT_FLOAT_EQ(Volume().Value(), 0.0f);
  ExpectVolumes(0);
  EXPECT_TRUE(Mute().IsOn());
  EXPECT_EQ(SwitchSounds(), 0u);
  // The switch fades between its colours, so the colour is compared once the fade has ended.
  world.StepSeconds(Settings::COLOR_DURATION + 0.05f);
  EXPECT_EQ(ColorOf(Mute()), Settings::ON_COLOR);

  // Up again: mute goes off, the slider stays where it was put.
  Tap(Along(Volume(), 0.8f));
  // The point is a share of the element's rectangle, so the value is only close to 0.8. The
  // volumes are then compared with the value the slider really took.
  EXPECT_NEAR(Volume().Value(), 0.8f, 0.05f);
  ExpectVolumes(Volume().Value());
  EXPECT_FALSE(Mute().IsOn());

  // The switch: on puts everything at 0, off at 0.5, each with its sound.
  Tap(Mute().GetComponent<engine::RectTransform>()->ScreenPosition());
  EXPECT_TRUE(Mute().IsOn());
  EXPECT_FLOAT_EQ(Volume().Value(), 0.0f);
  ExpectVolumes(0);
  EXPECT_EQ(SwitchSounds(), 1u);
  Tap(Mute().GetComponent<engine::RectTransform>()->ScreenPosition());
  EXPECT_FALSE(Mute().IsOn());
  EXPECT_FLOAT_EQ(Volume().Value(), Settings::UNMUTED_VOLUME);
  ExpectVolumes(Settings::UNMUTED_VOLUME);
  world.StepSeconds(Settings::COLOR_DURATION + 0.05f);
  EXPECT_EQ(ColorOf(Mute()), Settings::OFF_COLOR);
}

TEST_F(SettingsTest, StartsFromTheStoredValuesAndUnmutingAlwaysReachesEveryGroup) {
  // The groups differ on purpose: with music at 0 and sound at 0.5, the mute switch starts on
  // while the slider stands at 0.5.
  AudioController::SetVolume(AudioGroup::Music, 0);
  AudioController::SetVolume(AudioGroup::Sound, 0.5f);
  SaveManager::SetBool(SaveKeys::VIBRO.name, false);
  Build();
  EXPECT_TRUE(Mute().IsOn());
  // The switch is the inverse of the stored value: on means that vibration is off.
  EXPECT_TRUE(Vibro().IsOn());
  EXPECT_FLOAT_EQ(Volume().Value(), 0.5f);
  EXPECT_EQ(ColorOf(Mute()), Settings::ON_COLOR);
  EXPECT_EQ(ColorOf(Vibro()), Settings::ON_COLOR);

  // The slider already stands at 0.5; the music must still come back.
  Mute().SetIsOn(false);
  // Putting the slider to the value it already has changes nothing there, so the volumes cannot
  // depend on a slider change to be restored.
  ExpectVolumes(0.5f);
}

TEST_F(SettingsTest, VibrationSwitchIsStoredAndClosingSavesAndRestoresTheMixer) {
  Build();
  EXPECT_EQ(mixerHidden, 1);
  EXPECT_FLOAT_EQ(Find<engine::RectTransform>("Panel").AnchoredPosition().x, Settings::SHOWN_X);
  EXPECT_NEAR(Find<engine::Image>("Fade").Alpha(), Settings::FADE_ALPHA, 1e-3);

  Tap(Vibro().GetComponent<engine::RectTransform>()->ScreenPosition());
  EXPECT_TRUE(Vibro().IsOn());
  EXPECT_FALSE(SaveManager::GetBool(SaveKeys::VIBRO.name, true));
  EXPECT_EQ(SwitchSounds(), 1u);
  // The exact text of one entry in the saved JSON. An absent save is read as an empty string, in
  // which the entry is not found either.
  const std::string stored = "{\"key\":\"Vibro\",\"value\":false}";
  EXPECT_EQ(prefs.GetString(SaveManager::SAVE_KEY).value_or("").find(stored), std::string::npos)
      << "nothing is written before the panel closes";

  Tap(Find<engine::Button>("CloseButton").GetComponent<engine::RectTransform>()->ScreenPosition());
  EXPECT_NE(prefs.GetString(SaveManager::SAVE_KEY).value_or("").find(stored), std::string::npos);
  EXPECT_EQ(mixerShown, 1);
  world.StepSeconds(Settings::SLIDE_DURATION + 0.1f);
  // Find skips inactive objects, so null here means hidden, not necessarily destroyed.
  EXPECT_FALSE(world.GetWorld().Find("Panel")) << "hidden once the dimming has gone";
  EXPECT_FALSE(world.GetWorld().Find("Fade"));
  EXPECT_FALSE(panel->IsOpen());
}

TEST_F(SettingsTest, RateUsOpensTheStorePage) {
  Build();
  Tap(Find<engine::Button>("RateButton").GetComponent<engine::RectTransform>()->ScreenPosition());
  ASSERT_EQ(device->OpenedUrls().size(), 1u);
  EXPECT_EQ(device->OpenedUrls().front(), "https://vexmoor.example/store/vexmoor");
}

}  // namespace
