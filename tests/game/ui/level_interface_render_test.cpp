// The level's interface drawn by the real renderer (Xvfb with Mesa when there is no display):
// the opening with the clock big in the middle, then the top row with the clock in its corner,
// the destruction bar and the tallies, checked by the colours where each must be. With
// VEXMOOR_SHOTS set to a folder the pictures are kept there to be looked at.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/city/level/level_manager.h"
#include "game/city/level/timer.h"
#include "game/core/save/buffer_manager.h"
#include "game/progress/monsters_db.h"
#include "game/progress/tutorial.h"
#include "game/ui/fail_panel.h"
#include "game/ui/message_writer.h"
#include "game/ui/progress_bar.h"
#include "game/ui/rewarded_card_animation.h"
#include "game/ui/safe_rewarded.h"
#include "game/ui/stickmens_counter.h"
#include "game/ui/time_out.h"
#include "game/ui/win_panel.h"
#include "interface_render_fixture.h"
#include "scenes/city_ui/level_rules_prefab.h"
#include "scenes/city_ui/location_bar_widget.h"
#include "scenes/prefabs/reward_widgets.h"

namespace {

using engine::TexturePtr;

// Each test builds the level's rules or a single widget, steps the world to a chosen moment, takes
// a picture with Shoot and compares a few pixels with loose colour bounds. ScreenOf turns an
// object's path into the point that the probe offsets start from, and it is read after the steps
// so that the layout has settled. Channels run from 0 to 255, so a sum of three runs to 765. Shoot
// itself steps one more frame, so a picture shows the moment just after the last StepSeconds.
class LevelInterfaceRender : public InterfaceRenderFixture {
 protected:
  LevelInterfaceRender() : InterfaceRenderFixture("level_interface") {}

  void SetUp() override {
    InterfaceRenderFixture::SetUp();
    // A skip or a failed ASSERT in the base SetUp returns from that function only, so it has to be
    // asked about here. Without this line the body would go on in a world that has no desktop
    // services.
    if (IsSkipped() || HasFatalFailure()) return;
    // A dusky city colour behind the interface, as a level's sky and streets would be.
    engine::GameObject& camera = world.Create("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    // These channels add up to about 413 of 765 (1.62 * 255), so a corner pixel that sums below
    // 200 has been darkened by something drawn over the background.
    camera.AddComponent<engine::Camera>().SetBackgroundColor({0.45f, 0.55f, 0.62f, 1});
  }

  // A missing object fails the test but yields the origin, so the caller goes on without touching
  // null. An object that is found must carry a RectTransform, as that is used unchecked.
  engine::Vector2 ScreenOf(const char* path) {
    engine::GameObject* object = world.GetWorld().Find(path);
    // EXPECT and not ASSERT, because a fatal assertion can only return from a void function.
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<engine::RectTransform>()->ScreenPosition()
                  : engine::Vector2{0, 0};
  }
};

TEST_F(LevelInterfaceRender, TheOpeningShowsTheClockBigThenTheTopRowReadsAtHalfSize) {
  // The save is filled before the rules are built, so whatever reads it while building or in the
  // first frames already finds level 3.
  SetLevel(3);
  CompleteFirstMix();
  Scenes::BuildLevelRules(world.GetScene(), nullptr);
  world.Step(30);  // the title has popped in
  // The numbers below are pixels of this window size, so with any other size they would mean
  // nothing and the test stops here.
  ASSERT_EQ(render->ScreenSize(), engine::Vector2(540, 960));
  TexturePtr opening = Shoot("opening");
  ASSERT_TRUE(opening) << error;
  // The clock stands in the middle, its dark centre under the white time.
  const engine::Vector2 bigClock = ScreenOf("Level/[LevelInterface]/StartOverlay/ClockStart/Clock");
  // 270 is half the width. Y grows upwards, so the next check puts the clock above the half height
  // of 480.
  EXPECT_NEAR(bigClock.x, 270, 1);
  EXPECT_GT(bigClock.y, 480);
  // The probe has to stay on the dial but off the white digits, which would push the sum towards
  // 765.
  const Rgb centre = At(*opening, bigClock + engine::Vector2(0, 40));
  EXPECT_LT(centre.r + centre.g + centre.b, 150) << "the dial's dark middle";

  // A level under way: half the targets down, a dozen stickmen and a gold one, 7 s left.
  std::vector<engine::GameObject*> targets;
  for (int i = 0; i < 10; ++i) {
    targets.push_back(&world.Create("Target"));
    UI::ProgressBar::AddElement(*targets.back(), true);
  }
  // The same objects that were added are completed, five of ten, so the bar must settle at half.
  // The two bar probes below depend on that share.
  for (int i = 0; i < 5; ++i) UI::ProgressBar::CompleteElement(*targets[i], true);
  auto* stickmen = world.GetWorld().FindObjectOfType<UI::StickmensCounter>();
  auto* gold = world.GetWorld().FindObjectOfType<UI::GoldStickmensCounter>();
  for (int i = 0; i < 12; ++i) stickmen->AddStickmen();
  gold->AddStickmen();
  // 41.5 s in steps of 0.25 s is exactly 166 frames, and 0.25 has no rounding error to pile up on
  // the way to the exact timer value asserted next.
  world.StepSeconds(41.5f, 0.25f);  // the overlay went by itself and the bar has filled
  ASSERT_EQ(world.GetWorld().FindObjectOfType<Game::Timer>()->CurrentTime(), 7);
  TexturePtr hud = Shoot("hud");
  ASSERT_TRUE(hud) << error;

  const engine::Vector2 clock = ScreenOf("Level/[LevelInterface]/GamePanel/Clock");
  // The layout's 212.5 and 152.5 are drawn at half size in this window and halved again to reach
  // the clock's middle: 106.25 from the left and 76.25 below the top, at y = 883.75.
  EXPECT_NEAR(clock.x, 212.5f / 2, 1) << "back in its corner";
  EXPECT_NEAR(clock.y, 960 - 152.5f / 2, 1);
  // The ring between the dial's middle and its rim: elapsed at nine o'clock, left at twelve.
  const Rgb elapsed = At(*hud, clock + engine::Vector2(-51, 0));
  // The two parts of the ring are told apart by blue: below 120 where the time has elapsed, above
  // 200 where it is left.
  EXPECT_GT(elapsed.r, 200) << "the elapsed part of the ring";
  EXPECT_LT(elapsed.b, 120);
  // Just left of twelve o'clock, at the same radius as the other probe (51.2 against 51). With
  // only seven seconds left the remaining arc is short, so the point has to stay close to the top.
  const Rgb left = At(*hud, clock + engine::Vector2(-4, 51));
  EXPECT_GT(left.b, 200) << "the seven seconds left";

  const engine::Vector2 bar = ScreenOf("Level/[LevelInterface]/GamePanel/ProgressBar");
  // Both probes lie to the right of the bar's position. With half the targets down, 40 pixels
  // along is filled and 280 is not.
  const Rgb destroyed = At(*hud, bar + engine::Vector2(40, 0));
  EXPECT_GT(destroyed.g, 200) << "the destroyed share fills the bar from its start";
  EXPECT_LT(destroyed.r, 150);
  const Rgb ahead = At(*hud, bar + engine::Vector2(280, 0));
  EXPECT_LT(ahead.g, 150) << "what is left to destroy";
}

// The first mix is left incomplete here, unlike in the tests at level 3, and the level starts
// behind a card that waits for its button.
TEST_F(LevelInterfaceRender, OnTheFirstLevelTheTargetsComeFirstAndTheSteeringHintAfter) {
  SetLevel(1);
  Scenes::BuildLevelRules(world.GetScene(), nullptr);
  world.Step(5);
  TexturePtr targets = Shoot("first_level_targets");
  ASSERT_TRUE(targets) << error;
  const engine::Vector2 start = ScreenOf("Level/[LevelInterface]/TargetsHint/Card/StartButton");
  const Rgb button = At(*targets, start + engine::Vector2(-100, 0));
  EXPECT_GT(button.g, 150) << "the green start button";
  EXPECT_LT(button.r, 100);
  // Pictures are read with the same upward y as screen positions, so {20, 20} is near the bottom
  // left corner and the {20, 900} of other tests near the top left, both away from the cards.
  const Rgb shaded = At(*targets, {20, 20});
  EXPECT_LT(shaded.r + shaded.g + shaded.b, 200) << "the city waits behind a dark veil";

  auto* go = world.GetWorld().Find("Level/[LevelInterface]/TargetsHint/Card/StartButton");
  // The button is clicked through its component, because this fixture never sets the scripted
  // input that the headless one provides.
  go->GetComponent<engine::Button>()->Click();
  world.StepSeconds(6.0f, 0.25f);
  TexturePtr steering = Shoot("first_level_steering");
  ASSERT_TRUE(steering) << error;
  const engine::Vector2 hint = ScreenOf("Level/[LevelInterface]/StartOverlay/Tutorial");
  const Rgb panel = At(*steering, hint + engine::Vector2(150, -50));
  // Above 700 of 765 the three channels average over 233, which only a nearly white panel reaches.
  EXPECT_GT(panel.r + panel.g + panel.b, 700) << "the steering hint's white panel";
}

TEST_F(LevelInterfaceRender, TheTimeOutOfferDarkensTheLevelAndShowsTheShareAndItsButtons) {
  SetLevel(3);
  CompleteFirstMix();
  engine::GameObject& level = Scenes::BuildLevelRules(world.GetScene(), nullptr);
  world.Step(2);
  // 64 is the destroyed share in percent. The two callbacks are empty, since only the look of the
  // offer is checked.
  level.GetComponentInChildren<UI::TimeOut>(true)->Show(
      64, [] {}, [] {});
  world.StepSeconds(3.2f, 0.05f);  // in, and the refuse button has come
  TexturePtr shot = Shoot("time_out");
  ASSERT_TRUE(shot) << error;
  const Rgb veiled = At(*shot, {20, 900});
  EXPECT_LT(veiled.r + veiled.g + veiled.b, 200) << "the level behind a dark veil";
  const engine::Vector2 watch =
      ScreenOf("Level/[LevelInterface]/TimeOut/Panel/Card/RewardedButton");
  const Rgb button = At(*shot, watch + engine::Vector2(150, 30));
  EXPECT_GT(button.g, 150) << "the green advert button";
  EXPECT_LT(button.r, 100);
  const engine::Vector2 bar = ScreenOf("Level/[LevelInterface]/TimeOut/Panel/Card/ProgressBar");
  // The probes lie on both sides of the bar's position, unlike those of the top row's bar: 120 to
  // the left falls inside the 64 %, 150 to the right beyond it.
  const Rgb reached = At(*shot, bar + engine::Vector2(-120, 0));
  EXPECT_GT(reached.g, 200) << "64 % of the bar";
  const Rgb ahead = At(*shot, bar + engine::Vector2(150, 0));
  EXPECT_LT(ahead.g, 150);
}

TEST_F(LevelInterfaceRender, TheLocationStripFillsUpToTheCurrentLevelsDot) {
  // Level 18 is the third of 16 to 20, so the fill should end at the third dot.
  SetLevel(18);
  engine::Canvas& canvas = engine::ui::CreateCanvas(world.GetScene(), "Canvas");
  engine::RectTransform& root = *canvas.GetComponent<engine::RectTransform>();
  Scenes::CityUi::BuildLocationBar(root, 800).GetTransform().SetLocalScale(engine::Vector3(1.2f));
  world.Step(2);
  TexturePtr shot = Shoot("location");
  ASSERT_TRUE(shot) << error;
  // Takes the number used in the object names, from 1 to 5, not an index from zero.
  auto dot = [&](int i) {
    return ScreenOf(("Canvas/LocationBar/Track/Level" + std::to_string(i)).c_str());
  };
  // The track between the dots: filled up to the third dot (level 18 of 16..20), not beyond.
  const Rgb reached = At(*shot, (dot(2) + dot(3)) * 0.5f);
  EXPECT_GT(reached.g, 200);
  EXPECT_LT(reached.r, 150);
  // The gap after the fourth dot is probed rather than the one right after the third, which keeps
  // well clear of the end of the fill.
  const Rgb ahead = At(*shot, (dot(4) + dot(5)) * 0.5f);
  EXPECT_LT(ahead.g, 60);
}

// `killed` of `count` stickmen of a kind, on the level's progress bar.
void Kills(const char* id, int killed, int count) {
  // Everything is added before anything is completed, and callers keep killed within count: 27 of
  // 36 leaves nine standing.
  for (int i = 0; i < count; ++i) UI::ProgressBar::AddCounterElement(id);
  for (int i = 0; i < killed; ++i) UI::ProgressBar::CompleteCounterElement(id);
}

TEST_F(LevelInterfaceRender, TheResultPanelsCountUpOverTheVeiledLevel) {
  SetLevel(3);
  CompleteFirstMix();
  // The current monster is handed over through the buffer and not the save, so it is put there
  // before the panels are built and played.
  Core::Tools::BufferManager::Add(BufferKeys::CURRENT_MONSTER.name, 0);
  engine::GameObject& level = Scenes::BuildLevelRules(world.GetScene(), nullptr);
  world.Step(2);
  Kills(UI::ProgressBar::STICKMENS, 27, 36);
  Kills(UI::ProgressBar::GOLD_STICKMENS, 1, 2);
  // A share of 0.62 keeps the bar short of its end, so the probe on its right must still find it
  // dark.
  level.GetComponentInChildren<UI::WinPanel>(true)->PlayAnim(0.62f, 140);
  world.StepSeconds(2.0f, 0.05f);  // the stickmen counted, their coins on the way
  TexturePtr win = Shoot("win_counting");
  ASSERT_TRUE(win) << error;
  const Rgb veiled = At(*win, {20, 900});
  EXPECT_LT(veiled.r + veiled.g + veiled.b, 200) << "the level behind a dark veil";
  const engine::Vector2 bar = ScreenOf("Level/[LevelInterface]/WinPanel/Card/Progress");
  const Rgb destroyed = At(*win, bar + engine::Vector2(-100, 0));
  EXPECT_GT(destroyed.g, 200) << "the destruction so far, towards the chest";
  const Rgb ahead = At(*win, bar + engine::Vector2(120, 0));
  EXPECT_LT(ahead.g, 150);
  // 240 more steps, because the continue button is looked for only after the whole sequence, chest
  // included, has run.
  world.StepSeconds(12.0f, 0.05f);  // with the gold stickman's chest opened and closed
  TexturePtr done = Shoot("win_done");
  ASSERT_TRUE(done) << error;
  const engine::Vector2 next = ScreenOf("Level/[LevelInterface]/WinPanel/Card/NextButton");
  const Rgb button = At(*done, next + engine::Vector2(-90, 20));
  EXPECT_GT(button.b, 180) << "the violet continue button";

  // Both panels belong to the same interface, so the win panel is switched off to keep it out of
  // the fail panel's pictures.
  level.GetComponentInChildren<UI::WinPanel>(true)->GetGameObject().SetActive(false);
  level.GetComponentInChildren<UI::FailPanel>(true)->PlayAnim(40);
  world.StepSeconds(1.0f, 0.05f);  // mid-count
  // No colour is checked in this picture. The test asks only that it loads, and it serves for
  // looking at the middle of the count.
  TexturePtr fail = Shoot("fail_counting");
  ASSERT_TRUE(fail) << error;
  world.StepSeconds(2.0f, 0.05f);
  TexturePtr failed = Shoot("fail_done");
  ASSERT_TRUE(failed) << error;
  const engine::Vector2 retry =
      ScreenOf("Level/[LevelInterface]/FailPanel/Card/Buttons/RetryButton");
  const Rgb green = At(*failed, retry + engine::Vector2(-70, 20));
  EXPECT_GT(green.g, 150) << "the green retry button";
  EXPECT_LT(green.r, 100);
}

TEST_F(LevelInterfaceRender, TheStrongboxDealsThreeCardsAndFoldsAwayOnceOneIsTaken) {
  SetLevel(3);
  CompleteFirstMix();
  Core::Tools::BufferManager::Add(BufferKeys::CURRENT_MONSTER.name, 0);
  engine::GameObject& level = Scenes::BuildLevelRules(world.GetScene(), nullptr);
  world.Step(2);
  Kills(UI::ProgressBar::STICKMENS, 36, 36);
  // Full destruction, against 0.62 in the test before, so the bar gets as far as the share at
  // which the strongbox comes.
  level.GetComponentInChildren<UI::WinPanel>(true)->PlayAnim(1, 200);
  world.StepSeconds(5.0f, 0.05f);  // the count, the card, and the strongbox at the chest share
  TexturePtr open = Shoot("strongbox_open");
  ASSERT_TRUE(open) << error;
  auto cards = level.GetComponentInChildren<UI::SafeRewarded>()
                   ->GetGameObject()
                   .GetComponentsInChildren<UI::BonusCard>();
  // Fatal, because the second card is used by index further down.
  ASSERT_EQ(cards.size(), 3u);
  for (UI::BonusCard* card : cards) {
    // Searched from the card's own transform, so the loop needs no full path for each card.
    const engine::Transform* take = card->GetGameObject().GetTransform().Find("TakeButton");
    ASSERT_NE(take, nullptr);
    const engine::Vector2 at =
        take->GetGameObject().GetComponent<engine::RectTransform>()->ScreenPosition();
    const Rgb green = At(*open, at + engine::Vector2(-42, 0));  // beside its label
    EXPECT_GT(green.g, 150) << "a card with its take sign";
    EXPECT_LT(green.r, 120);
  }
  cards[1]->Click();
  // Nine steps catch the box while it is folding away. This picture too is only loaded, not
  // probed.
  world.StepSeconds(0.45f, 0.05f);
  TexturePtr taken = Shoot("strongbox_taken");
  ASSERT_TRUE(taken) << error;
  world.StepSeconds(3.0f, 0.05f);
  TexturePtr done = Shoot("strongbox_done");
  ASSERT_TRUE(done) << error;
  const engine::Vector2 next = ScreenOf("Level/[LevelInterface]/WinPanel/Card/NextButton");
  EXPECT_GT(At(*done, next + engine::Vector2(-90, 20)).b, 180) << "continue, once the box is away";
}

TEST_F(LevelInterfaceRender, TheCardRevealPopsInOverAVeilAndFillsTheCardOn) {
  ::Tutorial::CompleteUpgradeTutorial();
  const MonsterInfo& monster = MonstersDB::Current().monsters().front();
  monster.SetCurrentLevel(2);
  // At level 2 the upgrade takes three cards, so one owned and two given make 3 of 3.
  monster.SetCardCount(1);
  engine::GameObject* root = world.GetWorld().Get<engine::Resources>()->InstantiatePrefab(
      Scenes::REWARDED_CARD_ANIMATION_PREFAB, world.GetScene());
  ASSERT_NE(root, nullptr);
  root->GetComponent<UI::RewardedCardAnimation>()->Show(monster, 2, nullptr);
  // Long enough for the animation to give the cards and for the fill to follow. Sooner, the bar
  // could still stand at 1 of 3.
  world.StepSeconds(1.2f, 0.05f);
  TexturePtr shot = Shoot("card_reveal");
  ASSERT_TRUE(shot) << error;
  const Rgb veiled = At(*shot, {20, 20});
  EXPECT_LT(veiled.r + veiled.g + veiled.b, 200) << "the scene behind a dark veil";
  const engine::Vector2 bar = ScreenOf("[RewardedCardAnimation]/Card/Monster/Cards");
  EXPECT_GT(At(*shot, bar + engine::Vector2(100, 0)).g, 200) << "3 of 3: the fill runs to the end";
}

TEST_F(LevelInterfaceRender, TheIngredientTipAndTheDialogTypeIntoWhiteBubbles) {
  // No level is built here. The canvas name is the first part of the paths looked up below.
  engine::Canvas& canvas = engine::ui::CreateCanvas(world.GetScene(), "Shop");
  engine::RectTransform& root = engine::ui::RectOf(canvas.GetGameObject());
  UI::IngradientsTip& tip = Scenes::BuildIngradientsTip(root, {820, 240}, {0, 300});
  UI::SampleDialog& dialog = Scenes::BuildSampleDialog(
      root, "RobotDialog", {"Hello!", "Mix two things!"}, {700, 200}, {0, -300});
  tip.ShowTipUnlockLevel(4);
  // The dialog starts by being activated, while the tip above has a call of its own that also
  // picks its text.
  dialog.GetGameObject().SetActive(true);
  world.StepSeconds(1.0f, 0.05f);
  TexturePtr shot = Shoot("bubbles");
  ASSERT_TRUE(shot) << error;
  for (const char* path : {"Shop/IngradientsTip", "Shop/RobotDialog"}) {
    // At half size the 700 by 200 dialog covers 350 by 100 pixels, so this point falls just inside
    // its upper left corner, away from the middle. The larger tip holds it too.
    const Rgb white = At(*shot, ScreenOf(path) + engine::Vector2(-160, 40));
    EXPECT_GT(white.r + white.g + white.b, 700) << path;
  }
}

}  // namespace
