// The small shared widgets: the typewriter and its two users (the speech bubble that cycles its
// lines, the ingredient tip) and the two advert offers of the laboratory.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../services/fake_ad_provider.h"
#include "engine/tween/text_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/progress/monsters_db.h"
#include "game/progress/wallet.h"
#include "game/ui/card_reward.h"
#include "game/ui/message_writer.h"
#include "game/ui/rewarded_offer.h"
#include "interface_fixture.h"

namespace {

// The widgets share one typing mechanism, so the tests read them through the label that a writer
// fills. `Writer` replaces `label` each time, and the label therefore belongs to the writer made
// last. Typing and fading run over time, so the tests step the world in frames of 0.05 s and look
// at the state between them. The offers need no label: they are checked by what the wallet and a
// recording reveal received.
class RewardWidgetsTest : public InterfaceFixture {
 protected:
  RewardWidgetsTest() { InstallHeadless(); }

  UI::MessageWriter& Writer(const char* name) {
    engine::GameObject& object = world.Create(name);
    object.SetActive(false);
    label = &object.AddComponent<engine::Text>();
    auto& writer = object.AddComponent<UI::MessageWriter>();
    engine::SetFields(writer, {{"_text", *label}});
    object.SetActive(true);
    return writer;
  }

  engine::Text* label = nullptr;
};

TEST_F(RewardWidgetsTest, FiftyCharactersTypeInHalfASecondKeepingTagsWhole) {
  UI::MessageWriter& writer = Writer("Writer");
  // 50 characters in half a second is 100 a second, or 5 for each 0.05 s frame.
  const std::string plain(50, 'a');
  // 50 characters the player sees, two of them inside a colour tag.
  const std::string rich =
      std::string(24, 'a') + "<color=#FF0000>bb</color>" + std::string(24, 'a');
  // The same writer types both texts, so the second also shows that a new text replaces a finished
  // one. The tags must not lengthen the typing: both texts have 50 visible characters.
  for (const std::string& text : {plain, rich}) {
    SCOPED_TRACE(text);
    writer.WriteText(text);
    std::vector<std::string> typed;
    for (int frame = 0; frame < 9; ++frame) {
      world.Step(1, 0.05f);
      typed.push_back(label->GetText());
    }
    EXPECT_LT(engine::tween::VisibleCharacterCount(typed.back()), 50u) << "not done at 0.45 s";
    world.Step(1, 0.05f);
    EXPECT_EQ(label->GetText(), text) << "done at 0.5 s";
    // Linear: a fifth of the time types a fifth of the characters, within a frame.
    EXPECT_NEAR(static_cast<double>(engine::tween::VisibleCharacterCount(typed[1])), 10, 5);
    for (const std::string& part : typed) {
      // Once a tag has begun to appear it must be complete, or the player would see raw markup for
      // a few frames.
      const auto open = part.find('<');
      if (open != std::string::npos) {
        EXPECT_NE(part.find('>', open), std::string::npos) << part;
      }
      // With both tagged letters typed, the closing tag has to be there too, so that no frame
      // shows the coloured part left open.
      if (part.find("bb") != std::string::npos) {
        EXPECT_NE(part.find("</color>"), std::string::npos) << part;
      }
    }
  }
}

TEST_F(RewardWidgetsTest, AFourLineDialogStartsBeforeTheLastLineThenGoesRoundInOrder) {
  const std::vector<std::string> lines = {"one", "two", "three", "four"};
  // The opening line is pinned only to a range, so the start is repeated in twelve fresh games to
  // sample it.
  for (int run = 0; run < 12; ++run) {
    StartGame();
    engine::GameObject& bubble = world.Create("Bubble");
    bubble.SetActive(false);
    // The writer sits on an object of its own, which stays active while the bubble is switched off
    // and on.
    UI::MessageWriter& writer = Writer("BubbleWriter");
    auto& dialog = bubble.AddComponent<UI::SampleDialog>();
    engine::SetFields(dialog, {{"_messages", lines}, {"_writer", writer}});
    std::vector<int> said;
    for (int showing = 0; showing < 6; ++showing) {
      // Each activation counts as one showing and moves on to the next line. Six showings of four
      // lines are enough to pass the end and go round.
      bubble.SetActive(true);
      // The longest line has five letters, which need only 0.05 s at the rate of the typing test,
      // so the whole line is there to be looked up.
      world.StepSeconds(0.2f, 0.05f);
      const auto at = std::find(lines.begin(), lines.end(), label->GetText());
      ASSERT_NE(at, lines.end()) << label->GetText();
      said.push_back(static_cast<int>(at - lines.begin()));
      bubble.SetActive(false);
    }
    EXPECT_LE(said[0], 2) << "the first showing is never the last line";
    // The remainder takes the last line, 3, back to 0: a start at 2 goes 2, 3, 0, 1, 2, 3.
    for (std::size_t i = 1; i < said.size(); ++i) EXPECT_EQ(said[i], (said[i - 1] + 1) % 4);
    // The key begins with the bubble object's name, and the value is the index of the line shown
    // last, not of the next one.
    EXPECT_EQ(SaveManager::GetInt("Bubble_dialogCounter", -1), said.back());
  }
}

TEST_F(RewardWidgetsTest, TheIngredientTipTypesItsLevelFadesInAndATapFadesItOut) {
  engine::GameObject& object = world.Create("Tip");
  object.SetActive(false);
  auto& group = object.AddComponent<engine::CanvasGroup>();
  // Starting from 0 makes the alpha of 1 below proof of the fade in.
  group.SetAlpha(0);
  UI::MessageWriter& writer = Writer("TipText");
  auto& tip = object.AddComponent<UI::IngradientsTip>();
  engine::SetFields(tip, {{"_group", group}, {"_text", writer}});
  // The tip's object is still inactive here, and the call itself has to activate it.
  tip.ShowTipUnlockLevel(7);
  EXPECT_TRUE(object.ActiveSelf());
  // The message has 49 characters, so at 100 a second it is typed within the 0.6 s given to the
  // fade.
  world.StepSeconds(0.6f, 0.05f);
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  EXPECT_EQ(label->GetText(), "To get a new ingredient, you need to pass level 7");
  tip.OnPointerClick({});
  world.StepSeconds(0.6f, 0.05f);
  // The object goes inactive only through the tap and the fade after it; it was still active with
  // the text complete.
  EXPECT_FALSE(object.ActiveSelf());
}

// Records what the reveal was asked to show.
class FakeCardReward : public UI::CardReward {
 public:
  // The callback is dropped, so anything that waits for the reveal to end will not run in these
  // tests. The address of the info is kept, not a copy.
  void Show(const MonsterInfo& info, int count, std::function<void()>) override {
    shown.push_back(&info);
    counts.push_back(count);
  }
  std::vector<const MonsterInfo*> shown;
  std::vector<int> counts;
};

TEST_F(RewardWidgetsTest, TheAdvertOffersPayOnlyForAWatchedAdvert) {
  FakeAdProvider ads;
  Core::Services::RewardedAdService::SetProvider(&ads);
  // At least one monster is opened so that the card offer has one to give.
  MonstersDB::Current().monsters().front().Open();
  auto& reveal = world.CreateWith<FakeCardReward>("Reveal");
  engine::GameObject& cardOffer = world.Create("CardOffer");
  cardOffer.SetActive(false);
  engine::SetFields(cardOffer.AddComponent<UI::RewardedCard>(), {{"_animation", reveal}});
  cardOffer.SetActive(true);
  auto& money = world.CreateWith<UI::RewardedMoney>("MoneyOffer");
  world.Step();

  // The first round closes both adverts unwatched and the second closes them watched. The totals
  // below therefore have to equal one reward each, not two.
  for (bool earned : {false, true}) {
    ads.ready = true;
    cardOffer.GetComponent<UI::RewardedCard>()->StartOffer();
    ads.Close(earned);
    // Readiness is set again before each offer. The last offer of the test leaves that out and
    // must pay nothing, even though `Close` reports a watched advert.
    ads.ready = true;
    money.StartOffer();
    ads.Close(earned);
  }
  EXPECT_EQ(reveal.shown.size(), 1u) << "one card for the one watched advert";
  EXPECT_EQ(reveal.counts, std::vector<int>{1});
  EXPECT_EQ(Wallet::Money(), UI::RewardedMoney::REWARD);

  money.StartOffer();  // none ready: nothing
  ads.Close(true);
  EXPECT_EQ(Wallet::Money(), UI::RewardedMoney::REWARD);
}

}  // namespace
