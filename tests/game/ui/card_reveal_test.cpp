// The card reveal every card reward goes through, as the scenes place it
// ("[RewardedCardAnimation]"): the cards are added when its animation gives them, the upgrade sign
// lights with the card that reaches the next upgrade, and cards shown are never lost to an early
// close.

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "game/progress/monsters_db.h"
#include "game/progress/tutorial.h"
#include "game/ui/rewarded_card_animation.h"
#include "interface_fixture.h"
#include "scenes/prefabs/reward_widgets.h"

namespace {

class CardRevealTest : public InterfaceFixture {
 protected:
  CardRevealTest() {
    InstallHeadless();
    ::Tutorial::CompleteUpgradeTutorial();  // the first upgrade needs one card before it
    engine::GameObject* root = world.GetWorld().Get<engine::Resources>()->InstantiatePrefab(
        Scenes::REWARDED_CARD_ANIMATION_PREFAB, world.GetScene());
    reveal = root->GetComponent<UI::RewardedCardAnimation>();
    cardsText = root->GetTransform()
                    .Find("Card/Monster/Cards/Text")
                    ->GetGameObject()
                    .GetComponent<engine::Text>();
    upgrade = root->GetTransform()
                  .Find("Card/Monster/Upgrade")
                  ->GetGameObject()
                  .GetComponent<engine::Animator>();
    monster = &MonstersDB::Current().monsters().front();
  }

  engine::Text* cardsText = nullptr;
  engine::Animator* upgrade = nullptr;
  UI::RewardedCardAnimation* reveal = nullptr;
  const MonsterInfo* monster = nullptr;
};

TEST_F(CardRevealTest, ThreeCardsAreGivenByTheAnimationAndTheThirdLightsTheUpgradeSign) {
  monster->SetCurrentLevel(2);
  const int needed = monster->CardCountForUpdate();
  ASSERT_EQ(needed, 3);
  monster->SetCardCount(needed - 3);
  int given = 0;
  int cardsWhenGiven = -1;
  static_cast<UI::CardReward*>(reveal)->Show(*monster, 3, [&] {
    ++given;
    cardsWhenGiven = monster->CardCount();
  });
  world.Step();
  EXPECT_TRUE(reveal->IsShowing());
  EXPECT_EQ(cardsText->GetText(), std::to_string(needed - 3) + "/" + std::to_string(needed));
  EXPECT_FALSE(upgrade->GetGameObject().ActiveSelf() && upgrade->IsEnabled());
  EXPECT_EQ(monster->CardCount(), needed - 3) << "nothing before the animation gives the cards";

  world.StepSeconds(Scenes::CARD_REVEAL_GIVE_CARD_AT + 0.05f, 0.05f);
  EXPECT_EQ(monster->CardCount(), needed);
  EXPECT_EQ(given, 1);
  EXPECT_EQ(cardsWhenGiven, needed)
      << "the callback runs once the cards are in, not after the fill";
  EXPECT_TRUE(upgrade->GetGameObject().ActiveSelf() && upgrade->IsEnabled());
  world.StepSeconds(0.3f, 0.05f);
  EXPECT_EQ(cardsText->GetText(), std::to_string(needed) + "/" + std::to_string(needed));

  reveal->Close();
  world.StepSeconds(1, 0.05f);
  EXPECT_FALSE(reveal->IsShowing());
  EXPECT_EQ(monster->CardCount(), needed) << "given once";
  EXPECT_EQ(given, 1);
}

TEST_F(CardRevealTest, CardsShownAreGivenWhenTheRevealIsClosedOrReplacedEarly) {
  const MonsterInfo& second = MonstersDB::Current().monsters().back();
  ASSERT_NE(&second, monster);
  monster->SetCardCount(0);
  second.SetCardCount(0);
  int given = 0;
  reveal->Show(*monster, 2, [&] { ++given; });
  world.Step();
  reveal->Show(second, 1, [&] { ++given; });  // before the first was given
  EXPECT_EQ(monster->CardCount(), 2);
  EXPECT_EQ(given, 1);
  world.Step();
  reveal->Close();  // before the animation gave the second
  EXPECT_EQ(second.CardCount(), 1);
  EXPECT_EQ(given, 2);
  reveal->GiveCard();  // a late cue of the animation gives nothing more
  EXPECT_EQ(second.CardCount(), 1);
}

}  // namespace
