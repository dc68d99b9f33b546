// The tower-defence level's interface drawn by the real renderer at 540 x 960: the first-time
// hint, the game screen's top rows laid out side by side on the screen, and the win and fail
// screens, checked by the colours where each must be. With VEXMOOR_SHOTS set to a folder the
// pictures are kept there to be looked at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../services/fake_ad_provider.h"
#include "../ui/interface_render_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/tower_defence/progress_counter.h"
#include "game/tower_defence/screens/fail_screen.h"
#include "game/tower_defence/screens/remaining_enemy_counter.h"
#include "game/tower_defence/screens/tower_hp_bar.h"
#include "game/tower_defence/screens/win_screen.h"
#include "game/ui/add_money_panel.h"
#include "game/ui/stars.h"
#include "scenes/td_ui/td_interface_prefab.h"

namespace {

using engine::TexturePtr;
using engine::Vector2;

// An element's bounds on the screen.
engine::Rect ScreenRect(const engine::GameObject& object) {
  // Corner 0 serves as the low corner and corner 2 as the one opposite, so the size is their
  // difference: (10, 20) and (110, 70) give 100 x 50. The values are used as pixels unconverted,
  // with y growing upwards.
  engine::Vector3 corners[4];
  object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// The comparisons are strict, so neighbours may touch: a rectangle ending at x = 100 and one
// starting there share an edge without overlapping.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Builds the interface from its prefab once for each test. A test then sets the state it wants
// through the components, steps the world until the animations have run, takes a picture with
// Shoot and reads single pixels with At, at places worked out from the elements' own rectangles.
class TDInterfaceRender : public InterfaceRenderFixture {
 protected:
  TDInterfaceRender() : InterfaceRenderFixture("td_interface") {}

  void SetUp() override {
    InterfaceRenderFixture::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here before the world and the renderer are used.
    if (IsSkipped() || HasFatalFailure()) return;
    Core::Services::RewardedAdService::SetProvider(&ads);
    Core::Tools::BufferManager::Add(BufferKeys::CURRENT_MONSTER.name, 0);
    // A sandy arena colour behind the interface.
    engine::GameObject& camera = world.Create("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    // In channels of 0 to 255 this is about 158, 143, 107, together 408. The veil checks ask for
    // less than 250 or 200, so they fail wherever this colour shows through undimmed.
    camera.AddComponent<engine::Camera>().SetBackgroundColor({0.62f, 0.56f, 0.42f, 1});
    world.CreateWith<TD::ProgressCounter>("ProgressCounter");
    engine::GameObject* built = world.GetWorld().Get<engine::Resources>()->InstantiatePrefab(
        Scenes::TD_INTERFACE_PREFAB, world.GetScene());
    ASSERT_NE(built, nullptr);
    ui = built;
    world.Step(2);
    // The tests use fixed pixels that hold for this size only: 270 and 480 for the middle, 720 for
    // the lower edge of the top quarter.
    ASSERT_EQ(render->ScreenSize(), Vector2(540, 960));
  }

  engine::GameObject& Object(const std::string& path) {
    // A gtest ASSERT cannot be used in a function that returns a value, so a wrong path is
    // recorded as a failure and the root stands in for the missing object, which avoids a null
    // dereference.
    engine::Transform* t = ui->GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->GetGameObject() : *ui;
  }
  Vector2 ScreenOf(const std::string& path) {
    return Object(path).GetComponent<engine::RectTransform>()->ScreenPosition();
  }

  // The advert service is given this member's address, so a test decides whether an advert is on
  // offer just by setting `ready` before it opens a screen.
  FakeAdProvider ads;
  engine::GameObject* ui = nullptr;
};

TEST_F(TDInterfaceRender, TheHintShowsOverAVeilWithItsGreenButton) {
  TexturePtr shot = Shoot("hint");
  ASSERT_TRUE(shot) << error;
  const Rgb veiled = At(*shot, {20, 500});
  EXPECT_LT(veiled.r + veiled.g + veiled.b, 250) << "the level behind a dark veil";
  const Vector2 go = ScreenOf(Scenes::TdInterface::SKIP_BUTTON);
  EXPECT_NEAR(go.x, 270, 1);
  // Sampled to the left of and above the button's position, clear of what is drawn at its middle.
  // The bare sand would fail both limits, with green near 143 and red near 158.
  const Rgb button = At(*shot, go + Vector2(-110, 20));
  EXPECT_GT(button.g, 150) << "the green start button";
  EXPECT_LT(button.r, 100);
}

TEST_F(TDInterfaceRender, TheTopRowsLieSideBySideOnTheScreenAndShowTheLevelAsItStands) {
  // The hint is open when the prefab is built, and its veil would darken every colour read below.
  Object(Scenes::TdInterface::TUTORIAL_HINT).SetActive(false);
  ui->GetComponentInChildren<TD::GameUI::TowerHpBar>()->Set(40);
  ui->GetComponentInChildren<TD::GameUI::RemainingEnemyCounter>()->SetCount(12);
  ui->GetComponentInChildren<UI::Stars>()->SetStars(1);
  ui->GetComponentInChildren<UI::AddMoneyPanel>()->AddMoney(35);
  // The enemy count runs up to its value over several frames, so the picture is taken after 20
  // steps of 0.05 s, when the final number stands.
  world.StepSeconds(1, 0.05f);
  TexturePtr shot = Shoot("game");
  ASSERT_TRUE(shot) << error;

  const std::vector<std::string> parts = {
      Scenes::TdInterface::TOWER_HP, Scenes::TdInterface::ENEMIES, Scenes::TdInterface::WAVES,
      Scenes::TdInterface::COIN_COUNTER, "GameScreen/PauseButton"};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const engine::Rect r = ScreenRect(Object(parts[i]));
    EXPECT_GE(r.x, 0) << parts[i];
    EXPECT_LE(r.x + r.width, 540) << parts[i];
    EXPECT_GE(r.y, 960 * 0.75f) << parts[i] << " in the top quarter";
    EXPECT_LE(r.y + r.height, 960) << parts[i];
    // Comparing with the earlier parts only checks each pair once and no part with itself: 10
    // pairs for the five parts.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(Overlap(r, ScreenRect(Object(parts[j])))) << parts[i] << " on " << parts[j];
  }

  // 40 % of the bar green from its left, the rest its dark red track.
  const engine::Rect bar = ScreenRect(Object("GameScreen/TowerHp/Bar/Track"));
  const float y = bar.y + bar.height * 0.5f - 6;  // under the percentage's middle
  // With 40 hit points the fill ends at 0.4 of the width, so a sample at 0.12 lies well inside it
  // and one at 0.9 well inside the track.
  const Rgb hp = At(*shot, {bar.x + bar.width * 0.12f, y});
  EXPECT_GT(hp.g, 200) << "the hit points left";
  EXPECT_LT(hp.r, 150);
  const Rgb lost = At(*shot, {bar.x + bar.width * 0.9f, y});
  EXPECT_LT(lost.g, 80) << "the hit points lost";
  EXPECT_GT(lost.r, 60);
  // One wave star filled (gold), the last empty.
  const Rgb filled = At(*shot, ScreenOf("GameScreen/Waves/Full"));
  EXPECT_GT(filled.r, 200);
  EXPECT_GT(filled.g, 150);
  EXPECT_LT(filled.b, 120);
  EXPECT_EQ(Object("GameScreen/Enemies/Count").GetComponent<engine::Text>()->GetText(), "12");
}

TEST_F(TDInterfaceRender, TheWinScreenCountsTheRowsAndEndsWithTheOfferAndContinue) {
  Object(Scenes::TdInterface::TUTORIAL_HINT).SetActive(false);
  // Six of six SWAT units make 100 %, which lights that row's glow, while one car of three leaves
  // its row at a third.
  for (int i = 0; i < 6; ++i) TD::ProgressCounter::AddCounterElement(TD::ProgressCounter::SWAT);
  for (int i = 0; i < 6; ++i)
    TD::ProgressCounter::CompleteCounterElement(TD::ProgressCounter::SWAT);
  for (int i = 0; i < 3; ++i) TD::ProgressCounter::AddCounterElement(TD::ProgressCounter::CARS);
  TD::ProgressCounter::CompleteCounterElement(TD::ProgressCounter::CARS);
  ads.ready = true;
  // The screen is inactive until PlayAnim shows it, so the search has to include inactive
  // children.
  ui->GetComponentInChildren<TD::GameUI::WinScreen>(true)->PlayAnim(140);
  world.StepSeconds(2.4f, 0.05f);
  TexturePtr counting = Shoot("win_counting");
  ASSERT_TRUE(counting) << error;
  // Together with the 2.4 s before the first picture this makes 6.4 s, by which time the timeline
  // has reached the advert offer and the continue button.
  world.StepSeconds(4.0f, 0.05f);
  TexturePtr done = Shoot("win_done");
  ASSERT_TRUE(done) << error;
  const Rgb veiled = At(*done, {10, 40});
  EXPECT_LT(veiled.r + veiled.g + veiled.b, 250) << "the level behind a dark veil";
  const engine::Rect glow = ScreenRect(Object("WinScreen/Card/Swat/Glow"));
  const Rgb gold = At(*done, {glow.x + 3, glow.y + glow.height * 0.5f});
  EXPECT_GT(gold.r, 150) << "every SWAT unit down: the row glows";
  EXPECT_LT(gold.b, 120);
  const Vector2 next = ScreenOf("WinScreen/Card/NextButton");
  EXPECT_GT(At(*done, next + Vector2(-90, 20)).b, 180) << "the violet continue button";
  const Rgb doubled = At(*done, ScreenOf("WinScreen/Card/RewardedButton") + Vector2(40, 25));
  EXPECT_GT(doubled.g, 150) << "the green doubled-coins offer";
  EXPECT_LT(doubled.r, 100);
  const engine::Rect card = ScreenRect(Object("WinScreen/Card"));
  EXPECT_GE(card.x, 0);
  EXPECT_LE(card.x + card.width, 540);
  EXPECT_GE(card.y, 0);
  EXPECT_LE(card.y + card.height, 960);
}

TEST_F(TDInterfaceRender, TheFailScreenOffersTheAdvertOrElseOnlyTheWayBack) {
  Object(Scenes::TdInterface::TUTORIAL_HINT).SetActive(false);
  // Both cases run on one interface, so the end of the loop has to put the screen away before the
  // next Show.
  for (const bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    ads.ready = ready;
    auto* screen = ui->GetComponentInChildren<TD::GameUI::FailScreen>(true);
    screen->Show([] {}, [] {});
    // The refusal button is held back at first and then fades in, so this wait is longer than the
    // panel's slide alone would need.
    world.StepSeconds(2.5f, 0.05f);
    TexturePtr shot = Shoot(ready ? "fail_advert" : "fail_plain");
    ASSERT_TRUE(shot) << error;
    const Rgb veiled = At(*shot, {10, 40});
    EXPECT_LT(veiled.r + veiled.g + veiled.b, 200) << "the level behind a dark veil";
    const engine::Rect panel = ScreenRect(Object("FailScreen/Panel"));
    EXPECT_NEAR(panel.x + panel.width * 0.5f, 270, 1);
    EXPECT_NEAR(panel.y + panel.height * 0.5f, 480, 1) << "slid onto the middle";
    const std::string button =
        ready ? "FailScreen/Panel/Advert/PlayAgainButton" : "FailScreen/Panel/Plain/ContinueButton";
    const Rgb face = At(*shot, ScreenOf(button) + Vector2(-90, 20));
    if (ready) {
      EXPECT_GT(face.g, 150) << "the green advert button";
      EXPECT_LT(face.r, 100);
      const Rgb refuse = At(*shot, ScreenOf("FailScreen/Panel/Advert/NoThanks") + Vector2(-90, 18));
      EXPECT_GT(refuse.b, 60) << "no thanks, faded in";
      EXPECT_GT(refuse.r, 60);
    } else {
      EXPECT_GT(face.b, 180) << "the violet continue button";
    }
    // Away again for the next case.
    screen->GetGameObject().SetActive(false);
    // Puts the panel far above the 960 pixel screen, so that the second case's check of the middle
    // cannot pass merely because the panel still stands where the first case left it.
    Object("FailScreen/Panel")
        .GetComponent<engine::RectTransform>()
        ->SetAnchoredPosition({0, 2000});
  }
}

}  // namespace
