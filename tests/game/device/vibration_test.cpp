/*
 * Checks which calls to Vibration reach the device, by reading the list of durations that the
 * headless device records. The fixture installs headless services and loads the saves; each test
 * then sets the phone flag or the saved switch and vibrates in every way.
 */
#include "game/core/device/vibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/device/headless_device.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/save/save_manager.h"

namespace {

using Core::Tools::Vibration;
using Core::Tools::Saves::SaveManager;

class VibrationTest : public ::testing::Test {
 protected:
  VibrationTest() {
    engine::InstallEngineServices(world.GetWorld(),
                                  engine::EngineServicesConfig::Headless({}, &prefs));
    device = world.GetWorld().Get<engine::HeadlessDevice>();
    device->SetMobile(true);
    SaveManager::Load();
  }
  // The body runs before the members are destroyed, so the static save state is dropped while the
  // preferences and the world still exist.
  ~VibrationTest() override { SaveManager::Reset(); }

  void VibrateEveryWay() {
    Vibration::VibratePop();
    Vibration::Vibrate(120);
    Vibration::Vibrate();
  }

  // Declared before the world, which is given a pointer to it, so it is destroyed after the world.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::HeadlessDevice* device = nullptr;
};

TEST_F(VibrationTest, APhoneVibratesWhileTheSwitchAllowsIt) {
  VibrateEveryWay();  // "Vibro" never set: allowed
  EXPECT_EQ(device->Vibrations(), (std::vector<int>{50, 120, Vibration::DEFAULT_MILLISECONDS}));

  SaveManager::SetBool("Vibro", false);
  VibrateEveryWay();
  // The list adds up over the test: still three means the second round added nothing.
  EXPECT_EQ(device->Vibrations().size(), 3u);
}

TEST_F(VibrationTest, NothingButAPhoneVibrates) {
  device->SetMobile(false);
  VibrateEveryWay();
  EXPECT_TRUE(device->Vibrations().empty());
  EXPECT_EQ(Vibration::AndroidVersion(), 0);
}

}  // namespace
