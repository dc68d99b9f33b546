/*
 * Plays the laboratory's daily gift through the real scene with scripted taps, then checks what
 * the panel shows, what the wallet and the save hold and which reminder is pending. A scene test
 * first writes its saved values and sets the clock, then calls Enter, because the entrance decides
 * whether the panel opens. Enter also fills the shared panel pointer that the slot helpers read,
 * so they must come after it. Two tables of cases cover the week on show and a clock that jumps
 * about. The last test checks the day codes alone, without a scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/device/clock.h"
#include "engine/device/local_notifications.h"
#include "game/laboratory/daily/daily_calendar.h"
#include "game/laboratory/daily/daily_rewarded_item.h"
#include "game/laboratory/daily/daily_rewarded_panel.h"
#include "game/ui/rewarded_card_animation.h"
#include "lab_scene_fixture.h"

namespace {

using UI::Labaratory::DailyRewarded::DailyCalendar;
using UI::Labaratory::DailyRewarded::DailyRewardedItem;
using UI::Labaratory::DailyRewarded::DailyRewardedPanel;
using UI::Labaratory::DailyRewarded::RewardedType;

constexpr const char* kPanelPath = "DailyRewardedCanvas/DailyRewardedPanel";
constexpr const char* kWindowPath = "DailyRewardedCanvas/DailyRewardedPanel/Panel";

// Starts from level 5 with the tutorials done and today's gift untaken, so a plain Enter opens the
// panel. A test that needs another state overwrites the saved value or the clock before it enters.
class DailyRewardsSceneTest : public LabSceneTest {
 protected:
  DailyRewardsSceneTest() {
    CompleteTutorials(DailyGift::Due);
    SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 5);
    // The base constructor has already set the clock to its own day; it runs first, so this date
    // is the one that holds.
    SetClock("2026-12-24T12:00:00Z");
  }

  // The parsed time is dereferenced at once, so the text must be a valid UTC time in the form used
  // above.
  void SetClock(const char* utc) { Clock().Set(*engine::ParseUtc(utc)); }
  engine::Clock& Clock() { return *world.GetWorld().Get<engine::Clock>(); }
  engine::LocalNotifications& Notifications() {
    return *world.GetWorld().Get<engine::LocalNotifications>();
  }

  // Opens the laboratory and lets the panel finish sliding in if the entrance opened it.
  void Enter() {
    OpenLab();
    panel = world.GetWorld().FindObjectOfType<DailyRewardedPanel>();
    // ASSERT macros need a function that returns void, which is why the panel is handed over
    // through the member and not as a result.
    ASSERT_NE(panel, nullptr);
    world.StepSeconds(0.7f);
  }

  // A restart of the game: the document as it was last written, the laboratory built anew.
  void Restart() {
    SaveManager::Reset();
    // Load reads from the fixture's preferences, which outlive the reset, so only what was really
    // written comes back.
    SaveManager::Load();
    Enter();
  }

  // An object that does not exist counts as not shown, so a false result alone does not prove that
  // the child is there but hidden. An empty child gives the window's path with a slash at its end,
  // which PanelShown relies on.
  bool Shown(const std::string& child) {
    engine::GameObject* object = world.GetWorld().Find(std::string(kWindowPath) + "/" + child);
    return object && object->ActiveInHierarchy();
  }
  bool PanelShown() { return Shown(""); }

  // Only the object's existence is checked, not whether it is active: the tap goes to its place on
  // the screen and hits whatever takes input there. The one frame afterwards lets the tap be
  // handled.
  void Tap(const std::string& child) {
    engine::GameObject* object = world.GetWorld().Find(std::string(kWindowPath) + "/" + child);
    ASSERT_NE(object, nullptr) << child;
    input->Tap(object->GetComponent<engine::RectTransform>()->ScreenPosition());
    world.Step(1);
  }
  void TapBackground() {
    engine::GameObject* fade = world.GetWorld().Find(std::string(kPanelPath) + "/Fade");
    ASSERT_NE(fade, nullptr);
    // The tap is moved 450 up from the fade's own position, which is less than half of the 960
    // pixel screen height.
    input->Tap(fade->GetComponent<engine::RectTransform>()->ScreenPosition() +
               engine::Vector2(0, 450));
    world.Step(1);
  }

  // The back button (Esc on a desktop), pressed and released.
  void PressBack() {
    // Press and release get a frame each, so the key is seen going down and is up again before the
    // next press.
    input->KeyDown(engine::KeyCode::Escape);
    world.Step(1);
    input->KeyUp(engine::KeyCode::Escape);
    world.Step(1);
  }

  // Takes today's gift with the get button and lets the panel close.
  void TakeGift() {
    Tap("GetButton");
    world.StepSeconds(1.8f);
  }

  // "Day N" of each slot, and which are green and takeable, as shown.
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const auto& item : panel->Items())
      labels.push_back(item->GetTransform()
                           .Find("Days")
                           ->GetGameObject()
                           .GetComponent<engine::Text>()
                           ->GetText());
    return labels;
  }
  // Gives the index of the first takeable slot, counted from 0, or -1 when no gift can be taken.
  // With 10 gifts taken the answer is 3, the slot labelled "Day 11".
  int TakeableSlot() {
    for (std::size_t i = 0; i < panel->Items().size(); ++i)
      if (panel->Items()[i]->IsTakeable()) return static_cast<int>(i);
    return -1;
  }
  // Adds up the active flags of the green backgrounds. The flag is the object's own, so the count
  // does not depend on the panel being visible.
  int GreenSlots() {
    int green = 0;
    for (const auto& item : panel->Items())
      green += item->GetTransform().Find("GreenBG")->GetGameObject().ActiveSelf();
    return green;
  }

  std::string DayText() {
    engine::GameObject* text =
        world.GetWorld().Find("LabaratoryCanvas/DailyRewardButton/DayTag/DayText");
    // A missing label reads as empty text, so a comparison with "Day 1" fails instead of
    // dereferencing null.
    return text ? text->GetComponent<engine::Text>()->GetText() : "";
  }
  int RewardedDays() { return SaveManager::GetInt(SaveKeys::CURRENT_REWARDED_DAY.name, 0); }

  // Picks the daily reminders out of all pending notifications by their text, and keeps the id so
  // a test can compare it with the saved one.
  std::vector<std::pair<int, engine::Notification>> DailyReminders() {
    std::vector<std::pair<int, engine::Notification>> daily;
    for (auto& [id, n] : Notifications().Pending())
      if (n.text == DailyRewardedItem::TEXT_STANDART || n.text == DailyRewardedItem::TEXT_PACK ||
          n.text == DailyRewardedItem::TEXT_NEW_ITEM)
        daily.emplace_back(id, n);
    return daily;
  }

  // Not owned: the object belongs to the scene. Each Enter looks it up again, because opening the
  // laboratory builds a new panel.
  DailyRewardedPanel* panel = nullptr;
};

// A table of saves: which week the panel shows, which slot is today's, and whether the spare
// slot has taken the mushroom's place.
struct WeekCase {
  const char* name;
  // Gifts taken so far, as stored before the laboratory opens.
  int rewardedDays;
  bool mushroomOpen;
  int firstDay;
  // Index from 0 within the week shown, so 6 is the last slot.
  int takeable;
  bool replaced;
};

// The scene fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DailyWeekTest : public DailyRewardsSceneTest,
                      public ::testing::WithParamInterface<WeekCase> {};

TEST_P(DailyWeekTest, ThePanelShowsTheWeekOfTheNextGift) {
  const WeekCase& c = GetParam();
  SaveManager::SetInt(SaveKeys::CURRENT_REWARDED_DAY.name, c.rewardedDays);
  // Written only when true, so the other cases run with no stored unlock at all.
  if (c.mushroomOpen) SaveManager::SetBool(SaveKeys::INGRADIENT_IS_UNLOCKED.For("mushroom"), true);
  Enter();

  ASSERT_TRUE(panel->IsOpen());
  std::vector<std::string> expected;
  for (int d = c.firstDay; d < c.firstDay + 7; ++d) expected.push_back("Day " + std::to_string(d));
  EXPECT_EQ(Labels(), expected);
  EXPECT_EQ(TakeableSlot(), c.takeable);
  // Taken slots and today's are green, later ones orange.
  EXPECT_EQ(GreenSlots(), c.takeable + 1);
  // The name shows which object stands third in the panel's list, and the next check that this
  // same object is switched on.
  EXPECT_EQ(panel->Items()[2]->GetGameObject().Name() == "ReplacementSlot", c.replaced);
  EXPECT_TRUE(panel->Items()[2]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Shown("GetButton"));
  EXPECT_FALSE(Shown("CloseButton"));
  EXPECT_FALSE(Shown("TomorrowButton"));
}

// For a count n the week starts at n / 7 * 7 + 1 and today's slot is n % 7: 16 gives day 15 and
// slot 2, 10 gives day 8 and slot 3. The spare slot needs both an open mushroom and a week after
// the first, so count 6 keeps the original slot and count 7 does not. A negative count acts as 0,
// and INT_MAX is cut to MAX_REWARDED_DAY before the same sums.
INSTANTIATE_TEST_SUITE_P(
    Saves, DailyWeekTest,
    ::testing::Values(WeekCase{"Fresh", 0, false, 1, 0, false},
                      WeekCase{"LastOfFirstWeekMushroomOpen", 6, true, 1, 6, false},
                      WeekCase{"SecondWeekMushroomOpen", 7, true, 8, 0, true},
                      WeekCase{"SecondWeekMushroomLocked", 10, false, 8, 3, false},
                      WeekCase{"ThirdWeek", 16, true, 15, 2, true},
                      WeekCase{"NegativeCountReadsAsFresh", -4, false, 1, 0, false},
                      WeekCase{"AbsurdCountIsCapped", INT_MAX, false,
                               DailyCalendar::MAX_REWARDED_DAY / 7 * 7 + 1,
                               DailyCalendar::MAX_REWARDED_DAY % 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardsSceneTest, OneGiftPerDayThatSurvivesARestartAndComesBackAfterMidnight) {
  SetClock("2026-12-24T23:59:00Z");
  Enter();
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(DayText(), "Day 1");
  const int gold = Wallet::Money();
  // A double tap pays once.
  Tap("GetButton");
  // Arrives one frame after the first tap, at the same place on the screen.
  Tap("GetButton");
  world.StepSeconds(1.8f);
  EXPECT_EQ(Wallet::Money(), gold + DailyRewardedItem::MONEY);
  EXPECT_EQ(RewardedDays(), 1);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(mixer->IsUIHidden());
  // The label stays on the gift just taken and moves on only when the next one is due.
  EXPECT_EQ(DayText(), "Day 1");

  // The same day after a restart: nothing due, the daily button shows the taken week.
  Restart();
  EXPECT_FALSE(panel->IsOpen());
  // The key starts with the date as year, month and day digits, and is read here from the reloaded
  // save.
  EXPECT_TRUE(SaveManager::GetBool("20261224_reached", false));
  TapButton("DailyRewardButton");
  world.StepSeconds(0.7f);
  EXPECT_TRUE(Shown("TomorrowButton"));
  EXPECT_TRUE(Shown("CloseButton"));
  EXPECT_FALSE(Shown("GetButton"));
  EXPECT_EQ(TakeableSlot(), -1);
  EXPECT_EQ(GreenSlots(), 1);
  // Once the gift is taken the dimmed background closes the panel too.
  TapBackground();
  world.StepSeconds(0.7f);
  EXPECT_FALSE(PanelShown());

  // Two minutes later it is the next day.
  Clock().Advance(std::chrono::minutes(2));
  // 23:59 plus two minutes is 00:01 on 25 December, so the second slot, index 1, is now due.
  Restart();
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_EQ(TakeableSlot(), 1);
  EXPECT_EQ(DayText(), "Day 2");
}

TEST_F(DailyRewardsSceneTest, UntilTheGiftIsTakenOnlyTheGetButtonLeadsOut) {
  Enter();
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_TRUE(mixer->IsUIHidden());
  TapBackground();
  PressBack();
  // Long enough for the panel to have closed if either the tap or the key had started it.
  world.StepSeconds(0.7f);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(RewardedDays(), 0);

  // Taken, the panel opened again from the daily button goes with the back button too.
  TakeGift();
  TapButton("DailyRewardButton");
  world.StepSeconds(0.7f);
  ASSERT_TRUE(Shown("TomorrowButton"));
  PressBack();
  world.StepSeconds(0.7f);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(mixer->IsUIHidden());
}

TEST_F(DailyRewardsSceneTest, TheEntranceOpensNothingWhileATutorialIsPending) {
  // The gift is still due here, so the pending tutorial is the only thing that keeps the panel
  // shut.
  SaveManager::SetBool(SaveKeys::COMPLETED_UPGRADE_TUTORIAL.name, false);
  Enter();
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(PanelShown());
}

// The clock moved about: a day is paid once, a clock wound back before the latest gift pays
// nothing, stored values that name no day are ignored, and the day label stays sane.
struct ClockCase {
  const char* name;
  const char* takenAt;  // a gift taken at this moment (nullptr: none)
  bool damageLast;      // then "last_rewarded_day" overwritten with storedLast
  int storedLast;
  const char* now;
  bool due;
  // The number of gifts taken, plus one when another is due: one taken gives "Day 1" on the same
  // day and "Day 2" on the next.
  const char* dayText;
};

class DailyClockTest : public DailyRewardsSceneTest,
                       public ::testing::WithParamInterface<ClockCase> {};

TEST_P(DailyClockTest, AGiftIsDueOnlyOnADayAfterTheLatestOne) {
  const ClockCase& c = GetParam();
  if (c.takenAt) {
    SetClock(c.takenAt);
    // Marks the gift directly at the earlier moment, without a scene, so the laboratory is opened
    // only once, at the later time.
    ASSERT_TRUE(DailyCalendar::MarkReachedToday(Clock()));
  }
  if (c.damageLast) SaveManager::SetInt(SaveKeys::LAST_REWARDED_DAY.name, c.storedLast);
  SetClock(c.now);
  Enter();
  EXPECT_EQ(panel->IsOpen(), c.due);
  EXPECT_EQ(DayText(), c.dayText);
  // When a gift is due, the case goes on to prove that it can really be taken and is counted once.
  if (!c.due) return;
  const int before = RewardedDays();
  TakeGift();
  EXPECT_EQ(RewardedDays(), before + 1);
  EXPECT_TRUE(panel->IsReachedToday());
}

// The whole date is compared, so the same day a year later is due, while a latest gift in 2027
// blocks December 2026. The code 20261399 is larger than 20261220 and would block the gift if
// compared as a plain number; it names no date, so it is ignored.
INSTANTIATE_TEST_SUITE_P(
    Clocks, DailyClockTest,
    ::testing::Values(ClockCase{"SameDay", "2026-12-24T00:00:00Z", false, 0, "2026-12-24T23:59:59Z",
                                false, "Day 1"},
                      ClockCase{"NextDayAfterMidnight", "2026-12-24T23:59:00Z", false, 0,
                                "2026-12-25T00:01:00Z", true, "Day 2"},
                      ClockCase{"WoundBackAYear", "2026-12-24T12:00:00Z", false, 0,
                                "2025-12-24T12:00:00Z", false, "Day 1"},
                      ClockCase{"WoundBackADay", "2026-12-24T12:00:00Z", false, 0,
                                "2026-12-23T12:00:00Z", false, "Day 1"},
                      ClockCase{"AYearForward", "2026-12-24T12:00:00Z", false, 0,
                                "2027-12-24T12:00:00Z", true, "Day 2"},
                      ClockCase{"BackFromAYearAhead", "2027-12-24T12:00:00Z", false, 0,
                                "2026-12-25T12:00:00Z", false, "Day 1"},
                      ClockCase{"LatestDayIsNoDate", "2026-12-24T12:00:00Z", true, 20261399,
                                "2026-12-20T12:00:00Z", true, "Day 2"},
                      ClockCase{"LatestDayNegative", nullptr, true, -7, "2026-12-20T12:00:00Z",
                                true, "Day 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reminder of the next gift: its text and icon follow the next slot's type, it fires 24 hours
// after the gift, and one is kept (moved, not added) from one day to the next.
TEST_F(DailyRewardsSceneTest, TheReminderNamesTomorrowsGiftAndStaysOne) {
  struct Step {
    int rewardedDays;
    const char* text;
    const char* icon;
  };
  // Taking the gift raises the count before the reminder is chosen. Counts 1, 5 and 6 become 2, 6
  // and 7, so the next slots are index 2 (new item), index 6 (pack) and index 0 of the second week
  // (standard).
  const std::array<Step, 3> steps{{{1, DailyRewardedItem::TEXT_NEW_ITEM, "daily_fungus_icon"},
                                   {5, DailyRewardedItem::TEXT_PACK, "daily_pack_icon"},
                                   {6, DailyRewardedItem::TEXT_STANDART, "daily_standart_icon"}}};
  int id = 0;
  auto now = *engine::ParseUtc("2026-12-24T08:00:00Z");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.rewardedDays);
    Clock().Set(now);
    SaveManager::SetInt(SaveKeys::CURRENT_REWARDED_DAY.name, step.rewardedDays);
    Enter();
    TakeGift();
    const auto reminders = DailyReminders();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].second.text, step.text);
    EXPECT_EQ(reminders[0].second.largeIcon, step.icon);
    EXPECT_EQ(reminders[0].second.title, "Vexmoor");
    EXPECT_EQ(reminders[0].second.smallIcon, "small_icon");
    EXPECT_EQ(reminders[0].second.fireTime, now + std::chrono::hours(24));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::DAILY_NOTIFICATION_ID.name, 0), reminders[0].first);
    if (id) {
      EXPECT_EQ(reminders[0].first, id);
    }
    id = reminders[0].first;
    // Twenty hours lead to 04:00 on 25 December and 00:00 on 26 December: a new day each time, yet
    // before the 24 hour reminder fires, so the old one is still pending and has to be moved.
    now += std::chrono::hours(20);
  }
  EXPECT_TRUE(Notifications().HasChannel(DailyRewardedItem::CHANNEL_ID));
}

TEST_F(DailyRewardsSceneTest, WithNotificationsOffTheGiftIsPaidAndNoReminderAdded) {
  Notifications().SetAvailable(false);
  // A stored id planted beforehand, to show at the end that it was left alone.
  SaveManager::SetInt(SaveKeys::DAILY_NOTIFICATION_ID.name, 41);
  Enter();
  TakeGift();
  EXPECT_EQ(RewardedDays(), 1);
  EXPECT_TRUE(DailyReminders().empty());
  EXPECT_EQ(SaveManager::GetInt(SaveKeys::DAILY_NOTIFICATION_ID.name, 0), 41);
}

TEST_F(DailyRewardsSceneTest, TheThirdGiftOpensTheMushroomOnTheBelt) {
  SaveManager::SetInt(SaveKeys::CURRENT_REWARDED_DAY.name, 2);
  Enter();
  // Two gifts taken make index 2 today's slot; the type is checked first, so that the unlock below
  // is known to come from a new-item gift.
  ASSERT_EQ(panel->Items()[2]->Type(), RewardedType::NewItem);
  TakeGift();
  EXPECT_TRUE(SaveManager::GetBool(SaveKeys::INGRADIENT_IS_UNLOCKED.For("mushroom"), false));
  bool onBelt = false;
  for (const auto& ingradient : conveyor->Opened()) onBelt |= ingradient->ID() == "mushroom";
  EXPECT_TRUE(onBelt);
}

TEST_F(DailyRewardsSceneTest, CardGiftsGoThroughTheLaboratorysCardReveal) {
  // Sums the cards of all monsters, so the test does not depend on which monster receives them.
  auto cardsHeld = [] {
    int cards = 0;
    for (const MonsterInfo& m : MonstersDB::Current().monsters()) cards += m.CardCount();
    return cards;
  };
  // The super bonus: its gold at once, its two cards through the reveal.
  SaveManager::SetInt(SaveKeys::CURRENT_REWARDED_DAY.name, 6);
  Enter();
  auto* reveal = world.GetWorld().FindObjectOfType<UI::RewardedCardAnimation>(true);
  ASSERT_NE(reveal, nullptr);
  const int before = cardsHeld();
  const int gold = Wallet::Money();
  TakeGift();
  EXPECT_EQ(Wallet::Money(), gold + DailyRewardedItem::PACK_MONEY);
  EXPECT_TRUE(reveal->IsShowing());
  // The cards arrive later than the gold, so the scene is stepped until the total is right, for
  // about 5 seconds at most.
  ASSERT_TRUE(StepUntil([&] { return cardsHeld() == before + DailyRewardedItem::PACK_CARDS; }, 5))
      << "the reveal hands the two cards over";
}

TEST(DailyCalendarCodes, EveryDateHasItsOwnCodeAndBadCodesNameNoDate) {
  using namespace std::chrono;
  const sys_days from = sys_days(year(2024) / January / 1);
  int previous = 0;
  // The 800 days run from 1 January 2024 to 10 March 2026, across a leap day and two year ends.
  // Codes that strictly grow are also distinct.
  for (sys_days d = from; d < from + days(800); d += days(1)) {
    const int code = DailyCalendar::DayCode(year_month_day(d));
    EXPECT_GT(code, previous);
    EXPECT_EQ(DailyCalendar::DateOf(code), year_month_day(d));
    previous = code;
  }
  // Zero, a negated valid code, month 13, 30 February and 32 December.
  for (int bad : {0, -20261224, 20261300, 20260230, 20261232})
    EXPECT_FALSE(DailyCalendar::DateOf(bad)) << bad;
}

}  // namespace
