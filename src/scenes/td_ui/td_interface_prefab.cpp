/*
 * Builds the whole interface of the tower-defence level under one canvas: the game screen, the
 * first-time hint, the two result screens and the quit confirmation. Each builder lays out its
 * objects, adds the component that runs them, and hands that component its parts by field name.
 * The game screen comes first because the fail screen needs its opacity group and joystick, and
 * the pause button is put inside it. The order of building is also the order of drawing, later
 * screens over earlier ones. The root stays inactive until everything is wired.
 */
#include "scenes/td_ui/td_interface_prefab.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/core/services/rewarded_button.h"
#include "game/tower_defence/screens/fail_screen.h"
#include "game/tower_defence/screens/remaining_enemy_counter.h"
#include "game/tower_defence/screens/tower_hp_bar.h"
#include "game/tower_defence/screens/win_screen.h"
#include "game/ui/sliding_offer.h"
#include "game/ui/stars.h"
#include "scenes/art/icons.h"
#include "scenes/city/monster_prefab.h"
#include "scenes/city_ui/city_figures.h"
#include "scenes/city_ui/city_palette.h"
#include "scenes/city_ui/quit_panel_prefab.h"
#include "scenes/city_ui/result_panels.h"
#include "scenes/city_ui/result_parts.h"
#include "scenes/prefabs/reward_widgets.h"
#include "scenes/prefabs/ui_parts.h"
#include "scenes/td_ui/td_figures.h"
#include "scenes/td_ui/td_ui_animations.h"

namespace Scenes {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using namespace CityUi;
using namespace UiParts;

namespace {

// Ranks this canvas among the others. The wave banner is meant to lie under the interface, so its
// order and this one have to be changed together.
constexpr int INTERFACE_ORDER = 10;

const Color kHp{0.35f, 0.95f, 0.4f, 1};
const Color kHpTrack{0.35f, 0.12f, 0.12f, 1};
const Color kEnemy{1, 0.45f, 0.4f, 1};

// What later builders need from the game screen. The pointers refer to components that belong to
// their game objects, and both must be set before BuildFailScreen, which dereferences them
// unchecked.
struct GameScreen {
  engine::CanvasGroup* group = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
};

// The tower's hit points: the tower, a bar that drains from the right and the percentage on it.
void BuildTowerHp(RectTransform& hud) {
  Image& panel = Panel("TowerHp", hud, {560, 120}, kPanel, kPanelEdge, 44);
  panel.SetRaycastTarget(false);
  // Hung from the top left corner by the middle of its left edge: 120 tall and centred 100 down,
  // it covers 40 to 160. The enemy counter, 100 tall at 236, starts at 186, so a change of height
  // here has to leave that gap.
  RectTransform& rect = Place(*panel.GetRectTransform(), kTopLeft, {0, 0.5f}, {30, -100});
  TdUi::TowerFigure("Tower", rect, 90).SetAnchoredPosition({-218, -2});
  Image& frame = Panel("Bar", rect, {400, 64}, kInk, kPanelEdge, 30);
  frame.SetRaycastTarget(false);
  RectTransform& bar = *frame.GetRectTransform();
  bar.SetAnchoredPosition({50, 0});
  Block("Track", bar, {376, 42}, {0, 0}, kHpTrack);
  // Same size and place as the track and made after it, so the red shows only where the fill has
  // gone. Keep the two sizes equal.
  Image& fill = Block("Hp", bar, {376, 42}, {0, 0}, kHp);
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  // Origin 0 is the left end, which stays put while the fill amount falls from 1 to 0.
  fill.SetFillOrigin(0);
  fill.SetFillAmount(1);
  // Made after the fill so that the number stays readable on it. The first text comes from the
  // component's own Format, so it already has the form that later updates use.
  Text& percent = Label("Percent", bar, {376, 60}, TD::GameUI::TowerHpBar::Format(100), 46, kText);
  auto& hp = rect.GetGameObject().AddComponent<TD::GameUI::TowerHpBar>();
  // Fields are matched by these strings, so renaming one in the component has to be followed here;
  // the compiler does not check it.
  engine::SetFields(hp, {{"_fillImage", fill}, {"_percentText", percent}});
}

// The attackers alive: a SWAT soldier, "Enemies left" and the number.
void BuildEnemyCounter(RectTransform& hud) {
  Image& panel = Panel("Enemies", hud, {420, 100}, kPanel, kPanelEdge, 40);
  panel.SetRaycastTarget(false);
  RectTransform& rect = Place(*panel.GetRectTransform(), kTopLeft, {0, 0.5f}, {30, -236});
  TdUi::SwatFigure("Figure", rect, 78).SetAnchoredPosition({-160, 0});
  Text& caption = Label("Caption", rect, {200, 80}, "Enemies left", 30, kText, "TD_ENEMIES_LEFT");
  // Wrapping keeps a longer caption inside its 200 units. The box ends at x = 85, exactly where
  // the number's box begins (140 - 55), so an overflowing line would run into the count.
  caption.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  caption.SetAlignment(engine::TextAnchor::MiddleLeft);
  caption.GetRectTransform()->SetAnchoredPosition({-15, 0});
  Text& count =
      Label("Count", rect, {110, 80}, TD::GameUI::RemainingEnemyCounter::Format(0), 56, kEnemy);
  count.SetAlignment(engine::TextAnchor::MiddleRight);
  count.GetRectTransform()->SetAnchoredPosition({140, 0});
  auto& counter = rect.GetGameObject().AddComponent<TD::GameUI::RemainingEnemyCounter>();
  engine::SetFields(counter, {{"_counterText", count}});
}

// The wave counter: "Wave" and three stars, an empty and a filled one at each place.
void BuildWaveCounter(RectTransform& hud) {
  Image& panel = Panel("Waves", hud, {400, 120}, kPanel, kPanelEdge, 44);
  panel.SetRaycastTarget(false);
  RectTransform& rect = Place(*panel.GetRectTransform(), kTopRight, {1, 0.5f}, {-30, -100});
  Label("Caption", rect, {130, 70}, "Wave", 38, kGold, "TD_WAVE")
      .GetRectTransform()
      ->SetAnchoredPosition({-125, 0});
  // Both arrays use the same index for the same place, so the star component can pair the empty
  // and the filled picture of a star.
  std::array<engine::Handle<engine::GameObject>, UI::Stars::COUNT> empty, full;
  for (int i = 0; i < UI::Stars::COUNT; ++i) {
    // Gives x = -15, 65 and 145. With icons 76 wide, 4 units stay free between neighbours, and the
    // last star ends at 183, inside the panel's half width of 200.
    const Vector2 at{-15 + 80.0f * static_cast<float>(i), 0};
    Image& off = IconImage("Empty", rect, Art::Icon::StarEmpty, 76, at);
    // The panel starts with its filled stars showing; the empty ones are there but switched off.
    off.GetGameObject().SetActive(false);
    Image& on = IconImage("Full", rect, Art::Icon::Star, 76, at);
    empty[static_cast<std::size_t>(i)] = &off.GetGameObject();
    full[static_cast<std::size_t>(i)] = &on.GetGameObject();
  }
  auto& stars = rect.GetGameObject().AddComponent<UI::Stars>();
  engine::SetFields(stars, {{"_starsBG", empty}, {"_starsActive", full}});
}

// Fills the root with the level's running display and returns the two parts other screens need.
// The group sits on the screen's own object, so one opacity covers the joystick, the panels and
// the pause button added later.
GameScreen BuildGameScreen(RectTransform& root) {
  RectTransform& hud = engine::ui::CreateElement(TdInterface::GAME_SCREEN, root, {0, 0});
  hud.Stretch();
  GameScreen out;
  out.group = &hud.GetGameObject().AddComponent<engine::CanvasGroup>();
  // First, so that every control of the screen lies over it.
  out.joystick = &City::BuildFloatingJoystick(hud);
  // Anchored to both top corners, so the width of 0 means no difference from the parent's width,
  // while 420 is a real height measured down from the top edge. It is made before the panels to
  // lie behind them.
  Image& shade = Block("TopShade", hud, {0, 420}, {0, 0}, kShade);
  shade.GetRectTransform()->SetAnchors({0, 1}, {1, 1});
  shade.GetRectTransform()->SetPivot({0.5f, 1});
  BuildTowerHp(hud);
  BuildEnemyCounter(hud);
  BuildWaveCounter(hud);
  // Below the pause button, which the quit confirmation's builder puts on the second row.
  Place(*BuildCoinCounter(hud).GetGameObject().GetComponent<RectTransform>(), kTopRight, {1, 0.5f},
        {-30, -372});
  return out;
}

// The first-time hint over the level: what comes and what to do, and the button that starts it.
void BuildTutorialHint(RectTransform& root) {
  RectTransform& hint = engine::ui::CreateElement(TdInterface::TUTORIAL_HINT, root, {0, 0});
  hint.Stretch();
  Image& backdrop = engine::ui::CreateImage("Backdrop", hint, {0, 0}, {0, 0, 0, 0.6f});
  backdrop.GetRectTransform()->Stretch();
  backdrop.SetRaycastTarget(true);  // the level waits behind it

  // The names "Card" and "SkipButton" are the last parts of TdInterface::SKIP_BUTTON. The scene
  // finds the button by that path, so renaming either object here breaks the wiring without a
  // compile error.
  Image& card = Panel("Card", hint, {880, 900}, kCard, kGold, 70);
  // Taps beside the button pass through the card to the backdrop, which holds them back from the
  // level.
  card.SetRaycastTarget(false);
  RectTransform& cardRect = *card.GetRectTransform();
  Label("Title", cardRect, {800, 110}, "Defend the tower!", 76, kGold, "TD_DEFEND_TITLE")
      .GetRectTransform()
      ->SetAnchoredPosition({0, 360});
  Round("Light", cardRect, 250, {1, 1, 1, 0.12f}).GetRectTransform()->SetAnchoredPosition({0, 185});
  TdUi::TowerFigure("Tower", cardRect, 210).SetAnchoredPosition({0, 185});
  TdUi::SwatFigure("Swat", cardRect, 110).SetAnchoredPosition({-260, -10});
  TdUi::TankFigure("Tank", cardRect, 90).SetAnchoredPosition({0, -20});
  TdUi::CarFigure("Car", cardRect, 90).SetAnchoredPosition({260, -20});
  Text& text = Label("Text", cardRect, {780, 140},
                     "Smash the attackers before they bring the tower down!", 46, kText, "TD_HINT");
  text.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  text.GetRectTransform()->SetAnchoredPosition({0, -175});
  // No click handler is bound here: the scene connects the button to the tutorial it puts on the
  // hint.
  LabelledButton("SkipButton", cardRect, {560, 150}, {0, -340}, kGo, "Tap to start",
                 "TAP_TO_START");
}

// A row of the win screen with its coin, which the timeline pops in when the row pays.
KillRow WinRow(RectTransform& card, const char* name, float y, const char* text, const char* key,
               const Color& color, const RowFigure& figure) {
  // The row's name is also a step in the animation path "Card/<name>/CoinEffect", so it must match
  // the name given to CoinPop in the timeline.
  const KillRow row = BuildKillRow(card, name, y, text, key, color, figure);
  // An x of half the row's width centres the coin on the row's right edge. It starts at scale zero
  // and stays unseen until the timeline scales it up.
  Image& coin = IconImage("CoinEffect", *row.row, Art::Icon::Coin, 76, {kRowWidth / 2, 48});
  coin.GetTransform().SetLocalScale(engine::Vector3(0));
  return row;
}

void BuildWinScreen(RectTransform& root) {
  const Shell shell = BuildShell(TdInterface::WIN_SCREEN, root, 1560);
  RectTransform& card = *shell.card;
  Title(card, 650, "Tower defended!", "TD_TOWER_DEFENDED", kGold).SetFontSize(78);
  // The rows are made in the order the timeline counts them: soldiers first, tanks second,
  // vehicles third. The same order decides which row fills the _first, _second and _third fields
  // below, so swapping two rows means changing all three places.
  const KillRow swat = WinRow(
      card, "Swat", 470, "SWAT", "TD_SWAT", kText,
      [](RectTransform& row) -> RectTransform& { return TdUi::SwatFigure("Figure", row, 96); });
  const KillRow tanks = WinRow(
      card, "Tanks", 320, "Tanks", "TD_TANKS", kText,
      [](RectTransform& row) -> RectTransform& { return TdUi::TankFigure("Figure", row, 62); });
  const KillRow cars = WinRow(
      card, "Cars", 170, "Vehicles", "TD_CARS", kText,
      [](RectTransform& row) -> RectTransform& { return TdUi::CarFigure("Figure", row, 62); });
  Text& money = BuildMoneyRow(card, 0);
  const MonsterCardParts monster =
      BuildMonsterCard(card, "Monster", {0, -230}, "New card", "NEW_CARD");
  monster.root->GetTransform().SetLocalScale(engine::Vector3(0));  // the timeline pops it in

  engine::Button& doubled = LabelledButton("RewardedButton", card, {640, 150}, {0, -470}, kGo,
                                           "x2 coins", "DOUBLE_COINS");
  IconImage("Advert", engine::ui::RectOf(doubled.GetGameObject()), Art::Icon::Play, 90, {-250, 0});
  auto& rewarded = doubled.GetGameObject().AddComponent<UI::RewardedButton>();
  doubled.GetGameObject().SetActive(false);  // until the offer is made
  engine::Button& next =
      LabelledButton("NextButton", card, {600, 130}, {0, -645}, kNext, "Continue", "CONTINUE");

  engine::GameObject& object = shell.panel->GetGameObject();
  // The animator goes on the panel, not the card, because the timeline's paths start with "Card".
  // It is added before the screen component, which takes it as a field.
  auto& animator = object.AddComponent<engine::Animator>(TdUi::WinScreenController());
  auto& screen = object.AddComponent<TD::GameUI::WinScreen>();
  engine::SetFields(screen, {{"_animator", animator},
                             {"_rewardedButton", rewarded},
                             {"_moneyText", money},
                             {"_firstCountText", *swat.count},
                             {"_firstPercentText", *swat.percent},
                             {"_firstGlow", *swat.glow},
                             {"_secondCountText", *tanks.count},
                             {"_secondPercentText", *tanks.percent},
                             {"_secondGlow", *tanks.glow},
                             {"_thirdCountText", *cars.count},
                             {"_thirdPercentText", *cars.percent},
                             {"_thirdGlow", *cars.glow}});
  // Completes the same component with the parts of the monster card, which are not in the list
  // above.
  SetMonsterCardFields(screen, monster);
  doubled.OnClick.Subscribe(engine::Bound(rewarded, &UI::RewardedButton::PlayRewarded));
  next.OnClick.Subscribe(engine::Bound(screen, &TD::GameUI::WinScreen::ClickNext));
  // Switched off by its own flag, so waking the root at the end leaves this screen hidden.
  object.SetActive(false);
}

// A line of text on the fail screen's card.
Text& Message(RectTransform& parent, float y, const char* text, const char* key) {
  Text& message = Label("Text", parent, {760, 130}, text, 46, kText, key);
  message.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  message.GetRectTransform()->SetAnchoredPosition({0, y});
  return message;
}

// Builds both endings of a lost level on one card, one with an advert and one without, and leaves
// the choice to the screen component. It takes the game screen's parts because the component gets
// the group and the joystick as fields.
void BuildFailScreen(RectTransform& root, const GameScreen& game) {
  RectTransform& object = engine::ui::CreateElement(TdInterface::FAIL_SCREEN, root, {0, 0});
  object.Stretch();
  Image& fade = engine::ui::CreateImage("Fade", object, {0, 0}, Color::Black());
  fade.GetRectTransform()->Stretch();
  // Invisible at first, yet it covers the whole screen and catches taps as soon as the object is
  // active, before any darkening is seen.
  fade.SetAlpha(0);
  fade.SetRaycastTarget(true);  // the fallen tower takes no taps

  Image& card = Panel("Panel", object, {880, 920}, kCard, kGold, 70);
  card.SetRaycastTarget(true);
  RectTransform& panel = *card.GetRectTransform();
  // The card is built at the ABOVE offset shared with SlidingOffer instead of its resting place,
  // then handed over as _panel.
  panel.SetAnchoredPosition({0, UI::SlidingOffer::ABOVE});
  Title(panel, 350, "The tower has fallen", "TD_TOWER_FALLEN", kLost).SetFontSize(72);
  Round("Light", panel, 250, {1, 0.4f, 0.35f, 0.14f})
      .GetRectTransform()
      ->SetAnchoredPosition({0, 150});
  RectTransform& tower = TdUi::TowerFigure("Tower", panel, 210);
  tower.SetAnchoredPosition({0, 150});
  tower.GetTransform().SetLocalEulerAngles({0, 0, -14});  // leaning, about to go

  // With an advert: play again for it, or refuse once "no thanks" has come.
  RectTransform& advert = engine::ui::CreateElement("Advert", panel, {800, 420}, {0, -230});
  Message(advert, 150, "Watch an advert to defend the tower again!", "TD_RETRY_OFFER");
  engine::Button& again = LabelledButton("PlayAgainButton", advert, {680, 150}, {0, 0}, kGo,
                                         "Play again", "TD_PLAY_AGAIN");
  // The label is looked up by the child name "Label", which LabelledButton has to go on using,
  // since the result is dereferenced directly.
  RectTransform& againRect = engine::ui::RectOf(again.GetGameObject());
  IconImage("Advert", againRect, Art::Icon::Play, 90, {-270, 0});
  // The label beside the advert's sign rather than under it.
  RectTransform& againLabel =
      engine::ui::RectOf(againRect.GetTransform().Find("Label")->GetGameObject());
  // The sign covers -315 to -225. A label 540 wide centred on 45 runs from -225 to 315, so it
  // starts where the sign ends and stays inside the button's half width of 340.
  againLabel.SetSizeDelta({540, 130});
  againLabel.SetAnchoredPosition({45, 0});
  const NoThanks noThanks = BuildNoThanks(advert, {0, -160});

  // Without one: only the way back.
  RectTransform& plain = engine::ui::CreateElement("Plain", panel, {800, 420}, {0, -230});
  // Takes up the same area as the advert's half, so only one of the two may be active at a time.
  // Both are passed on, as _rvPanel and _normalPanel.
  Message(plain, 110, "Better luck next time!", "TD_BETTER_LUCK");
  engine::Button& back =
      LabelledButton("ContinueButton", plain, {600, 140}, {0, -60}, kNext, "Continue", "CONTINUE");

  auto& screen = object.GetGameObject().AddComponent<TD::GameUI::FailScreen>();
  engine::SetFields(screen, {{"_gameUI", *game.group},
                             {"_joystick", *game.joystick},
                             {"_panel", panel},
                             {"_fade", fade},
                             {"_rvPanel", advert.GetGameObject()},
                             {"_normalPanel", plain.GetGameObject()},
                             {"_noThanks", *noThanks.group}});
  again.OnClick.Subscribe(engine::Bound(screen, &TD::GameUI::FailScreen::PlayRewarded));
  // Refusing the advert and pressing Continue both end in Close; only the play-again button leads
  // to PlayRewarded.
  noThanks.button->OnClick.Subscribe(engine::Bound(screen, &TD::GameUI::FailScreen::Close));
  back.OnClick.Subscribe(engine::Bound(screen, &TD::GameUI::FailScreen::Close));
  object.GetGameObject().SetActive(false);
}

}  // namespace

engine::GameObject& BuildTDInterface(engine::Scene& scene, engine::Transform* parent) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, TD_INTERFACE_PREFAB);
  canvas.SetSortingOrder(INTERFACE_ORDER);
  engine::GameObject& root = canvas.GetGameObject();
  // Built asleep: every component has its fields before it comes alive, even in a live scene.
  root.SetActive(false);
  // With false the canvas keeps its local placement under the new parent, instead of being
  // adjusted to hold its world position.
  if (parent) root.GetTransform().SetParent(parent, false);
  RectTransform& rect = engine::ui::RectOf(root);
  const GameScreen game = BuildGameScreen(rect);
  BuildTutorialHint(rect);
  BuildWinScreen(rect);
  BuildFailScreen(rect, game);
  // The inner call runs first, so the quit panel exists before the button that opens it. It
  // becomes the root's last child and lies over every other screen, while the button goes into the
  // game screen and shares its opacity.
  BuildPauseButton(engine::ui::RectOf(game.group->GetGameObject()), BuildQuitPanel(rect));
  // Only now do the components come alive. Anything that adds or wires a part belongs above this
  // line.
  root.SetActive(true);
  return root;
}

}  // namespace Scenes
