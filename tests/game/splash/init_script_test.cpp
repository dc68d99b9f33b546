/*
 * Checks what InitScript does at start-up: first volumes, the first-start mark and a single return
 * reminder. Start() drops the previous world and builds a new one over preferences and a
 * notifications file that outlive it, so a test moves time on by calling Start() again with a
 * later moment. The checks read the live SaveManager, the text that reached the preferences and
 * the list of pending notifications. The last two tests call BuildReturnNotification directly and
 * need no world.
 */
#include "game/splash/init_script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/device/clock.h"
#include "engine/device/headless_device.h"
#include "engine/device/local_notifications.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

namespace {

using Core::Audio::AudioController;
using Core::Audio::AudioGroup;
using Core::Tools::Saves::SaveManager;
using std::chrono::hours;

// A fixed moment rather than the real time, so that fire times can be compared exactly.
const engine::Clock::TimePoint kInstall = *engine::ParseUtc("2025-03-10T09:00:00Z");

// Each Start() is one start of the application: a new world (so the save store and the device
// are read afresh) over the same stored preferences and the same notifications file.
class InitScriptTest : public ::testing::Test {
 protected:
  // The file carries the test's name, so tests do not share reminders, and one left by an
  // interrupted run is removed before the first start.
  InitScriptTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    notificationsFile = std::filesystem::path(::testing::TempDir()) /
                        (std::string("vexmoor_init_") + test->name() + ".json");
    std::filesystem::remove(notificationsFile);
  }
  ~InitScriptTest() override {
    Stop();
    std::filesystem::remove(notificationsFile);
  }

  // The clock, the permission and the loaded save have to be in place before InitScript is created
  // and stepped, because the reminder it schedules depends on them.
  void Start(engine::Clock::TimePoint now, bool notificationsAllowed = true) {
    Stop();
    world = std::make_unique<engine::testing::TestWorld>();
    engine::World& w = world->GetWorld();
    auto services = engine::EngineServicesConfig::Headless({}, &prefs);
    services.notificationsFile = notificationsFile;
    engine::InstallEngineServices(w, services);
    device = w.Get<engine::HeadlessDevice>();
    w.Get<engine::Clock>()->Set(now);
    notifications = w.Get<engine::LocalNotifications>();
    notifications->SetAvailable(notificationsAllowed);
    SaveManager::Load();
    world->CreateWith<InitScript>("InitScript");
    world->Step();
  }
  // Does nothing without a world, so Start can call it the first time and the destructor can call
  // it after a test has stopped by itself. The preferences are left alone; they carry the save to
  // the next start.
  void Stop() {
    if (!world) return;
    SaveManager::Reset();
    world.reset();
  }

  // Reads 0 when no id is stored, so a test that must tell a missing key from a value asks
  // HasIntKey instead.
  int StoredId() const { return SaveManager::GetInt(SaveKeys::RETURN_NOTIFICATION_ID.name, 0); }
  // What reached the device's store, not just the document in memory.
  std::string Written() const { return prefs.GetString(SaveManager::SAVE_KEY).value_or(""); }

  std::filesystem::path notificationsFile;
  // The services of each world hold a pointer to this, so it is declared before the world and
  // destroyed after it.
  engine::MemoryPreferences prefs;
  std::unique_ptr<engine::testing::TestWorld> world;
  // This pointer and the next belong to the current world: they hold from one Start until the
  // following Stop.
  engine::HeadlessDevice* device = nullptr;
  engine::LocalNotifications* notifications = nullptr;
};

TEST_F(InitScriptTest, FreshInstallGetsItsFirstVolumesAndOneReminderTwoDaysOut) {
  Start(kInstall);
  EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Music), 0.7f);
  EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Sound), 0.7f);
  EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Voice), 1.0f) << "voices keep theirs";
  // The fallback is true, so a key that was never stored fails the check too.
  EXPECT_FALSE(SaveManager::GetBool(SaveKeys::IS_FIRST_START.name, true));
  EXPECT_TRUE(device->KeepScreenOn());

  ASSERT_TRUE(notifications->HasChannel(InitScript::CHANNEL_ID));
  auto pending = notifications->Pending();
  ASSERT_EQ(pending.size(), 1u);
  const auto& [id, reminder] = pending.front();
  EXPECT_EQ(StoredId(), id);
  EXPECT_EQ(reminder.title, "Vexmoor");
  // The text is picked at random, so either one is right here.
  EXPECT_TRUE(reminder.text == InitScript::TEXT_WALK || reminder.text == InitScript::TEXT_DESTROY);
  EXPECT_EQ(reminder.smallIcon, "small_icon");
  EXPECT_EQ(reminder.largeIcon, "return_icon");
  EXPECT_EQ(reminder.fireTime, kInstall + hours(48));

  // Saved at once: a crash right after start-up keeps the id and the first-start mark.
  const std::string written = Written();
  // The closing brace is part of the search, so id 12 would not be found in a stored 123.
  EXPECT_NE(written.find("{\"key\":\"ReturnNotificationIdentificator\",\"value\":" +
                         std::to_string(id) + "}"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("{\"key\":\"IsFirstStart\",\"value\":false}"), std::string::npos);
  // The volume has to be written as the short 0.7, not as the longer decimal nearest to the float.
  EXPECT_NE(written.find("{\"key\":\"Music_volume\",\"value\":0.7}"), std::string::npos);
}

TEST_F(InitScriptTest, LaterStartsKeepThePlayersVolumes) {
  Start(kInstall);
  AudioController::SetVolume(AudioGroup::Music, 0.25f);
  // Start discards what is only in memory, so the change has to be in the preferences first.
  SaveManager::Save();
  Start(kInstall + hours(5));
  EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Music), 0.25f);
  EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Sound), 0.7f);
}

// A later start keeps exactly one reminder, two days after the latest start.
TEST_F(InitScriptTest, ASecondStartUpdatesOrReplacesTheReminderByItsStatus) {
  // The first reminder is due at hour 48. A start at hour 24 finds it waiting and moves it to hour
  // 72 under the same id; a start at hour 72 finds it delivered and needs a new one, due at hour
  // 120.
  struct Case {
    const char* what;
    hours later;
    bool allowed;
    bool deviceForgot;  // the notifications file is gone
    bool sameId;
    engine::Clock::TimePoint fire;  // of the one reminder left
  };
  const Case cases[] = {
      {"scheduled: moved, id kept", hours(24), true, false, true, kInstall + hours(24 + 48)},
      {"delivered: replaced", hours(72), true, false, false, kInstall + hours(72 + 48)},
      {"unknown to the device: sent anew", hours(24), true, true, true, kInstall + hours(24 + 48)},
      {"notifications off: left alone", hours(24), false, false, true, kInstall + hours(48)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing both stores makes the next start a fresh install again, so nothing from the case
    // before is counted.
    prefs.DeleteKey(SaveManager::SAVE_KEY);
    std::filesystem::remove(notificationsFile);
    Start(kInstall);
    const int first = StoredId();
    if (c.deviceForgot) {
      // The world goes before its file does; the id stays in the preferences, so the save knows a
      // reminder that the device does not.
      Stop();
      std::filesystem::remove(notificationsFile);
    }
    Start(kInstall + c.later, c.allowed);
    if (!c.allowed) notifications->SetAvailable(true);  // to read what is still there

    auto pending = notifications->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().first, StoredId());
    // Compared with the flag, so an id that should have changed but did not fails as well.
    EXPECT_EQ(StoredId() == first, c.sameId);
    EXPECT_EQ(pending.front().second.fireTime, c.fire);
    EXPECT_NE(Written().find("\"ReturnNotificationIdentificator\",\"value\":" +
                             std::to_string(StoredId())),
              std::string::npos);
  }
}

TEST_F(InitScriptTest, ARefusedReminderStoresNoId) {
  Start(kInstall, /*notificationsAllowed=*/false);
  EXPECT_FALSE(SaveManager::HasIntKey(SaveKeys::RETURN_NOTIFICATION_ID.name));
  EXPECT_TRUE(world->Log().ContainsError("could not be scheduled"));
  notifications->SetAvailable(true);
  Start(kInstall + hours(1));
  EXPECT_EQ(notifications->Pending().size(), 1u) << "the next start schedules it";
}

// Adding 48 hours to a moment one hour before the clock's maximum would overflow, so the fire time
// has to stop at the maximum.
TEST(InitScriptTexts, TheReminderOfAClockNearItsEndFiresAtItsLastMoment) {
  const auto last = engine::Clock::TimePoint::max();
  EXPECT_EQ(InitScript::BuildReturnNotification(last - hours(1)).fireTime, last);
  EXPECT_EQ(InitScript::BuildReturnNotification(kInstall).fireTime, kInstall + hours(48));
}

// The fixed seed gives the same 40 picks on each run. Comparing whole sets also fails if a third
// text turns up.
TEST(InitScriptTexts, BothReturnTextsAreUsed) {
  engine::Random::InitState(7);
  std::set<std::string> texts;
  for (int i = 0; i < 40; ++i) texts.insert(InitScript::BuildReturnNotification(kInstall).text);
  EXPECT_EQ(texts, (std::set<std::string>{InitScript::TEXT_WALK, InitScript::TEXT_DESTROY}));
}

}  // namespace
