#include "engine/device/local_notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/test_world.h"

namespace fs = std::filesystem;
using namespace std::chrono;
using engine::LocalNotifications;
using engine::Notification;
using Status = engine::NotificationStatus;

namespace {

class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / "vexmoor_notifications" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    clock_.Set(sys_days(year(2024) / 5 / 1));
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path File() const { return folder_ / LocalNotifications::kDefaultFileName; }
  Notification Reminder(hours in, std::string text = "Your monster wants to take a walk") const {
    return Notification{"Vexmoor", std::move(text), "small_icon", "return_icon",
                        clock_.UtcNow() + in};
  }
  static void AddReturnChannel(LocalNotifications& n) {
    n.RegisterChannel({"return_channel_id", "Return Channel", "Return notifications"});
  }

  fs::path folder_;
  engine::Clock clock_;
};

TEST_F(LocalNotificationsTest, StatusFollowsTheLifeOfAReminder) {
  engine::testing::TestWorld world;
  auto& n = world.GetWorld().AddSubsystem<LocalNotifications>(File(), clock_);
  AddReturnChannel(n);
  EXPECT_EQ(n.Status(1), Status::Unknown);

  const int id = n.Send(Reminder(hours(48)), "return_channel_id");
  EXPECT_GE(id, 1);
  EXPECT_EQ(n.Status(id), Status::Scheduled);

  EXPECT_TRUE(
      n.Update(id, Reminder(hours(72), "Your monster longs to destroy city"), "return_channel_id"));
  EXPECT_EQ(n.Status(id), Status::Scheduled);
  EXPECT_EQ(n.Pending().at(0).second.fireTime, clock_.UtcNow() + hours(72));

  clock_.Advance(hours(72));
  EXPECT_EQ(n.Status(id), Status::Delivered);
  world.Step(3);
  EXPECT_EQ(world.Log().Infos().size(), 1u);  // announced once
  EXPECT_TRUE(world.Log().Contains("longs to destroy city"));
  EXPECT_FALSE(n.Update(id, Reminder(hours(1)), "return_channel_id"));  // too late to update

  n.Cancel(id);
  EXPECT_EQ(n.Status(id), Status::Unknown);
  const int next = n.Send(Reminder(hours(48)), "return_channel_id");
  EXPECT_GT(next, id);  // ids are never reused
}

TEST_F(LocalNotificationsTest, TurnedOffNotificationsAreUnavailableAndScheduleNothing) {
  engine::testing::TestWorld world;
  LocalNotifications n(File(), clock_);
  AddReturnChannel(n);
  const int id = n.Send(Reminder(hours(48)), "return_channel_id");
  n.SetAvailable(false);
  EXPECT_EQ(n.Status(id), Status::Unavailable);
  EXPECT_EQ(n.Status(999), Status::Unavailable);
  EXPECT_EQ(n.Send(Reminder(hours(1)), "return_channel_id"), LocalNotifications::kNoNotification);
  EXPECT_EQ(n.Send(Reminder(hours(1)), "no_such_channel"), LocalNotifications::kNoNotification);
  n.SetAvailable(true);
  EXPECT_EQ(n.Send(Reminder(hours(1)), "no_such_channel"), LocalNotifications::kNoNotification);
  EXPECT_TRUE(world.Log().ContainsError("no channel"));
  EXPECT_EQ(n.Status(id), Status::Scheduled);
}

TEST_F(LocalNotificationsTest, RemindersAndChannelsOutliveTheRun) {
  int id = 0;
  {
    LocalNotifications n(File(), clock_);
    AddReturnChannel(n);
    n.Send(Reminder(hours(1)), "return_channel_id");
    id = n.Send(Reminder(hours(48)), "return_channel_id");
    n.Cancel(id - 1);
  }
  LocalNotifications again(File(), clock_);
  EXPECT_TRUE(again.HasChannel("return_channel_id"));
  EXPECT_EQ(again.Status(id), Status::Scheduled);
  EXPECT_EQ(again.Status(id - 1), Status::Unknown);
  ASSERT_EQ(again.Pending().size(), 1u);
  EXPECT_EQ(again.Pending()[0].second.largeIcon, "return_icon");
  EXPECT_GT(again.Send(Reminder(hours(2)), "return_channel_id"), id);
}

TEST_F(LocalNotificationsTest, AnUnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
  fs::create_directories(folder_);
  std::ofstream(File()) << R"({"notifications":[{"id":"one"}]})";
  engine::testing::TestWorld world;
  LocalNotifications n(File(), clock_);
  EXPECT_TRUE(world.Log().ContainsError("unreadable"));
  EXPECT_TRUE(fs::exists(folder_ / "notifications.json.unreadable-1"));
  EXPECT_TRUE(n.Pending().empty());
  EXPECT_TRUE(n.IsAvailable());
}

}  // namespace
