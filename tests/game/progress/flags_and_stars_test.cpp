/*
 * Checks how star counts and tutorial flags pass through the save layer. The tests write through
 * TDInfo, Tutorial or SaveManager and read back either through the getters or from the stored
 * text, which tells a value held in memory from one really saved. ProgressFixture gives each test
 * an empty save to start from.
 */
#include <gtest/gtest.h>

#include "game/progress/save_keys.h"
#include "game/progress/td_info.h"
#include "progress_fixture.h"

namespace {

using FlagsAndStarsTest = ProgressFixture;

TEST_F(FlagsAndStarsTest, StarsAreClampedAndSavedAtOnce) {
  TDInfo::SetStars(5);
  EXPECT_EQ(TDInfo::Stars(), 3);
  // Stored() reads the preferences and not SaveManager's memory, so finding the entry proves that
  // the setter saved without a call to Save().
  EXPECT_NE(Stored().find(R"({"key":"TD_Stars","value":3})"), std::string::npos);
  TDInfo::SetStars(-2);
  EXPECT_EQ(TDInfo::Stars(), 0);

  TDInfo::SetStars(1);
  TDInfo::SetShowedStars(2);  // more than earned: nothing changes
  EXPECT_EQ(TDInfo::ShowedStars(), 0);
  // A refused value writes no key at all, not even a 0.
  EXPECT_FALSE(SaveManager::HasIntKey("TD_ShowedStars"));
  TDInfo::SetShowedStars(1);
  EXPECT_EQ(TDInfo::ShowedStars(), 1);
  EXPECT_NE(Stored().find(R"({"key":"TD_ShowedStars","value":1})"), std::string::npos);
  TDInfo::SetStars(3);
  TDInfo::SetShowedStars(9);  // clamped to 3, which does not exceed the stars
  EXPECT_EQ(TDInfo::ShowedStars(), 3);
}

TEST_F(FlagsAndStarsTest, StoredStarsOutsideTheRangeReadAsTheNearestBound) {
  // Written through SaveManager to get round the clamping in the setters, so the getters have to
  // clamp for themselves: 7 reads as 3 and -4 as 0.
  SaveManager::SetInt("TD_Stars", 7);
  SaveManager::SetInt("TD_ShowedStars", -4);
  EXPECT_EQ(TDInfo::Stars(), 3);
  EXPECT_EQ(TDInfo::ShowedStars(), 0);
}

TEST_F(FlagsAndStarsTest, AFreshSaveHasEveryTutorialPendingAndIsAFirstStart) {
  EXPECT_TRUE(Tutorial::FirstMixTutorial());
  EXPECT_TRUE(Tutorial::NewIngradientMixTutorial());
  EXPECT_TRUE(Tutorial::UpgradeTutorial());
  EXPECT_TRUE(Tutorial::FirstTDTutorial());

  // A fresh save stores no first-start mark, so the key's default decides: a first start. Once
  // the start-up has marked it over, the stored mark is read back after a restart instead.
  SaveManager::Save();
  EXPECT_EQ(Stored().find(SaveKeys::IS_FIRST_START.name), std::string::npos) << Stored();
  EXPECT_TRUE(SaveKeys::IS_FIRST_START.defaultValue);
  // The default is true, so the false read after Load() can come only from the stored mark.
  SaveManager::SetBool(SaveKeys::IS_FIRST_START.name, false);
  SaveManager::Save();
  SaveManager::Load();
  EXPECT_FALSE(
      SaveManager::GetBool(SaveKeys::IS_FIRST_START.name, SaveKeys::IS_FIRST_START.defaultValue));
}

// The getters tell whether a tutorial is still pending, the reverse of the stored "Completed"
// flags. Completing the other three must leave the upgrade tutorial pending and its event
// unraised.
TEST_F(FlagsAndStarsTest, CompletingATutorialSetsItsOwnFlag) {
  int upgradeEvents = 0;
  Tutorial::OnCompleteUpgradeTutorial.Subscribe([&] { ++upgradeEvents; });

  Tutorial::CompleteFirstMixTutorial();
  EXPECT_FALSE(Tutorial::FirstMixTutorial());
  EXPECT_TRUE(SaveManager::GetBool("CompletedFirstMixTutorial", false));
  EXPECT_TRUE(Tutorial::NewIngradientMixTutorial());

  Tutorial::CompleteNewIngradientMixTutorial();
  EXPECT_TRUE(SaveManager::GetBool("CompletedNewIngradientMixTutorial", false));
  Tutorial::CompleteFirstTDTutorial();
  EXPECT_TRUE(SaveManager::GetBool("CompletedFirstTDTutorial", false));
  EXPECT_EQ(upgradeEvents, 0);
  EXPECT_TRUE(Tutorial::UpgradeTutorial());

  Tutorial::CompleteUpgradeTutorial();
  EXPECT_FALSE(Tutorial::UpgradeTutorial());
  EXPECT_TRUE(SaveManager::GetBool("CompletedUpgradeTutorial", false));
  EXPECT_EQ(upgradeEvents, 1);
}

}  // namespace
