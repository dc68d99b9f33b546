/*
 * Checks scheduled reminders from sending to delivery, across runs, and after damage to the file
 * that stores them. The fixture gives each test its own folder and a clock that stands still until
 * advanced, so fire times can be compared exactly. Channels must be registered before a reminder
 * can be sent on them. Later tests write the file first and then construct the service, which
 * reads it at that point. What was kept shows in Pending, which numbers are used up shows in the
 * ids of the next Sends, and complaints show in the world's log.
 */
#include "engine/device/local_notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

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
    // The test's name is part of the path, so tests do not read each other's files. The folder is
    // also removed before the test, in case a run that broke off left it behind.
    folder_ = fs::path(::testing::TempDir()) / "vexmoor_notifications" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    clock_.Set(sys_days(year(2024) / 5 / 1));
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path File() const { return folder_ / LocalNotifications::kDefaultFileName; }
  // The fire time counts from the clock at the time of this call, so a reminder made after Advance
  // lies that much later.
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
  // Update replaces the reminder under the same id: it now fires 72 hours from now, not 48.
  EXPECT_EQ(n.Pending().at(0).second.fireTime, clock_.UtcNow() + hours(72));

  // The clock lands exactly on the fire time, which already counts as delivered. The status
  // changes before any frame has run, while the announcement in the log waits for a Step.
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
  // Being turned off outranks what is known about the id, so an id that was never given out
  // reports the same.
  EXPECT_EQ(n.Status(id), Status::Unavailable);
  EXPECT_EQ(n.Status(999), Status::Unavailable);
  EXPECT_EQ(n.Send(Reminder(hours(1)), "return_channel_id"), LocalNotifications::kNoNotification);
  EXPECT_EQ(n.Send(Reminder(hours(1)), "no_such_channel"), LocalNotifications::kNoNotification);
  n.SetAvailable(true);
  // With notifications on again, only the missing channel can be the reason for the refusal.
  EXPECT_EQ(n.Send(Reminder(hours(1)), "no_such_channel"), LocalNotifications::kNoNotification);
  EXPECT_TRUE(world.Log().ContainsError("no channel"));
  // Turning notifications off does not drop a reminder that was already scheduled.
  EXPECT_EQ(n.Status(id), Status::Scheduled);
}

TEST_F(LocalNotificationsTest, RemindersAndChannelsOutliveTheRun) {
  int id = 0;
  {
    // The inner scope ends this service before the second one reads the same file, as between two
    // runs.
    LocalNotifications n(File(), clock_);
    AddReturnChannel(n);
    n.Send(Reminder(hours(1)), "return_channel_id");
    id = n.Send(Reminder(hours(48)), "return_channel_id");
    // Ids are given out in sequence, so id - 1 is the one-hour reminder sent just before.
    n.Cancel(id - 1);
  }
  LocalNotifications again(File(), clock_);
  EXPECT_TRUE(again.HasChannel("return_channel_id"));
  EXPECT_EQ(again.Status(id), Status::Scheduled);
  EXPECT_EQ(again.Status(id - 1), Status::Unknown);
  ASSERT_EQ(again.Pending().size(), 1u);
  EXPECT_EQ(again.Pending()[0].second.largeIcon, "return_icon");
  // The counter is read back too, so a new run does not hand out a stored id again.
  EXPECT_GT(again.Send(Reminder(hours(2)), "return_channel_id"), id);
}

TEST_F(LocalNotificationsTest, AnUnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
  fs::create_directories(folder_);
  // The text breaks off in the middle of a value. The temporary stream closes at the end of the
  // statement, so the file is complete on disk before the service opens it.
  std::ofstream(File()) << R"({"notifications":[{"id":)";
  engine::testing::TestWorld world;
  LocalNotifications n(File(), clock_);
  EXPECT_TRUE(world.Log().ContainsError("unreadable"));
  EXPECT_TRUE(fs::exists(folder_ / "notifications.json.unreadable-1"));
  EXPECT_TRUE(n.Pending().empty());
  EXPECT_TRUE(n.IsAvailable());
}

// A file as an earlier run wrote it, with reminder #5 on the return channel, then damaged.
constexpr int kMax = std::numeric_limits<int>::max();

// The base is consistent: nextId is one above the only id in use, and the fire time is two days
// after the fixture's clock, so reminder #5 is still to come.
nlohmann::ordered_json GoodFile() {
  return nlohmann::ordered_json::parse(R"({"available": true, "nextId": 6,
    "channels": [{"id": "return_channel_id", "name": "Return Channel", "description": "d",
                  "importance": 3}],
    "notifications": [{"id": 5, "channel": "return_channel_id", "title": "Vexmoor", "text": "t",
                       "smallIcon": "s", "largeIcon": "l", "fireTime": "2024-05-03T00:00:00Z",
                       "announced": false}]})");
}

// One kind of damage and what must survive it. Both texts are JSON merge patches: objects are
// merged key by key, but a list is replaced as a whole.
struct DamagedFileCase {
  const char* what;
  const char* patch;      // merged into the file
  const char* extra;      // merged into a copy of reminder #5 that is added to the file, or nullptr
  std::vector<int> kept;  // the ids read
  std::vector<int> sends;  // what the next Sends give
  const char* logged;      // nullptr: nothing is
};

TEST_F(LocalNotificationsTest, DamagedValuesAreLeftOutAndTheGoodOnesKept) {
  constexpr int kNone = LocalNotifications::kNoNotification;
  const char* kIdsUsedUp = "every notification id has been given out";
  // A nextId that cannot be used is replaced by one above the highest id, here 6. A readable id
  // counts as used even when its reminder is dropped: a bad fireTime on #7 makes the next Send
  // give 8. An id that is itself unreadable reserves nothing, so 6 follows. Once the largest int
  // has been given out, further Sends return kNoNotification instead of wrapping. With its only
  // channel rejected, reminder #5 is kept but nothing new can be sent.
  const DamagedFileCase cases[] = {
      {"nextId beyond an int", R"({"nextId": 1e10})", nullptr, {5}, {6, 7}, "nextId: 1"},
      {"nextId at the largest int",
       R"({"nextId": 2147483647})",
       nullptr,
       {5},
       {kMax, kNone},
       kIdsUsedUp},
      {"nextId below 1", R"({"nextId": -3})", nullptr, {5}, {6}, "nextId: -3"},
      {"id at the largest int", "{}", R"({"id": 2147483647})", {5, kMax}, {kNone}, kIdsUsedUp},
      {"id beyond an int", "{}", R"({"id": 2147483648})", {5}, {6}, "[1]: id 2147483648"},
      {"id with an exponent", "{}", R"({"id": 1e10})", {5}, {6}, "[1]: id 1"},
      {"id used twice", "{}", R"({"id": 5})", {5}, {6}, "[1]: id 5 is used twice"},
      {"a year the clock cannot hold",
       "{}",
       R"({"id": 7, "fireTime": "9999-01-01T00:00:00Z"})",
       {5},
       {8},
       "[1]: fireTime \"9999-01-01T00:00:00Z\""},
      {"a day past the clock's last",
       "{}",
       R"({"id": 7, "fireTime": "2262-04-12T00:00:00Z"})",
       {5},
       {8},
       "[1]: fireTime \"2262-04-12T00:00:00Z\""},
      {"the clock's last second",
       "{}",
       R"({"id": 7, "fireTime": "2262-04-11T23:47:16Z"})",
       {5, 7},
       {8},
       nullptr},
      {"a title that is not text",
       "{}",
       R"({"id": 7, "title": 7})",
       {5},
       {8},
       "[1]: title 7 is not text"},
      {"a list that is not one",
       R"({"notifications": "lots"})",
       nullptr,
       {},
       {6},
       "notifications: is not a list"},
      {"an importance out of range",
       R"({"channels": [{"id": "return_channel_id", "importance": 1e10}]})",
       nullptr,
       {5},
       {kNone},
       "channels[0]: importance 1"},
  };
  for (const DamagedFileCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a file set aside or saved in one case could affect the next.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    nlohmann::ordered_json file = GoodFile();
    if (c.extra) {
      // The damaged reminder is a changed copy added at index 1, which is why the expected
      // messages say [1]. Reminder #5 stays whole at index 0.
      nlohmann::ordered_json copy = file["notifications"][0];
      copy.merge_patch(nlohmann::ordered_json::parse(c.extra));
      file["notifications"].push_back(std::move(copy));
    }
    // The patch comes last because it may replace the very list that the copy was added to.
    file.merge_patch(nlohmann::ordered_json::parse(c.patch));
    std::ofstream(File()) << file.dump();

    // The world must exist before the service, since the errors are logged while the file is read.
    engine::testing::TestWorld world;
    LocalNotifications n(File(), clock_);
    std::vector<int> kept;
    for (const auto& [id, notification] : n.Pending()) kept.push_back(id);
    EXPECT_EQ(kept, c.kept);
    std::vector<int> sends;
    for (std::size_t i = 0; i < c.sends.size(); ++i)
      sends.push_back(n.Send(Reminder(hours(1)), "return_channel_id"));
    EXPECT_EQ(sends, c.sends);
    if (c.logged) {
      EXPECT_TRUE(world.Log().ContainsError(c.logged)) << c.logged;
    } else {
      // Good values must cause no errors at all, so the whole list is checked and not one text.
      EXPECT_TRUE(world.Log().Errors().empty());
    }
    // Only a file that cannot be parsed is set aside. One with bad values is read for what is good
    // in it.
    EXPECT_FALSE(fs::exists(folder_ / "notifications.json.unreadable-1"));
    if (!c.kept.empty()) {
      EXPECT_EQ(n.Status(c.kept[0]), Status::Scheduled);
    }
  }
}

}  // namespace
