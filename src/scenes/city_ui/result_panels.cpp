/*
 * Assembles the win and fail panels from the shared result parts, and the coin counter of the top
 * row. Each result panel follows the same order: shell and card contents first, then the animator
 * and the panel component on the shell's object, then the fields and clicks, and hiding last. The
 * builders return the live texts and images, which are passed to the components by field name, so
 * the components fill in what is laid out here. Positions within a card are measured from its
 * centre, upwards.
 */
#include "scenes/city_ui/result_panels.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/core/services/rewarded_button.h"
#include "game/laboratory/shop/bonus_chest.h"
#include "scenes/city_ui/city_figures.h"
#include "scenes/city_ui/city_palette.h"
#include "scenes/city_ui/city_ui_animations.h"
#include "scenes/city_ui/location_bar_widget.h"
#include "scenes/city_ui/result_parts.h"
#include "scenes/city_ui/strongbox_prefab.h"
#include "scenes/laboratory/shop_panel.h"
#include "scenes/prefabs/reward_widgets.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::CityUi {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using namespace UiParts;

namespace {

KillRow StickmanRow(RectTransform& card, const char* name, float y, const char* text,
                    const char* key, const Color& color) {
  // The figure takes the same colour as the row's name. The lambda needs its written return type:
  // without it the figure's transform would be returned by value, and the row has to move the real
  // one.
  return BuildKillRow(card, name, y, text, key, color,
                      [color](RectTransform& row) -> RectTransform& {
                        return StickmanFigure("Figure", row, 92, color);
                      });
}
KillRow StickmenRow(RectTransform& card, float y) {
  return StickmanRow(card, "Stickmen", y, "Stickmen", "STICKMEN", kText);
}
KillRow GoldStickmenRow(RectTransform& card, float y) {
  return StickmanRow(card, "GoldStickmen", y, "Gold stickmen", "GOLD_STICKMEN", kGold);
}

// A template because the two panels are different types that share these four field names. "First"
// is the stickmen row and "second" the gold one; swapping the arguments would compile and show the
// counts in the wrong rows.
template <class Panel>
void SetKillFields(Panel& panel, const KillRow& stickmen, const KillRow& gold) {
  engine::SetFields(panel, {{"_firstCountText", *stickmen.count},
                            {"_firstPercentText", *stickmen.percent},
                            {"_secondCountText", *gold.count},
                            {"_secondPercentText", *gold.percent}});
}

// The destruction bar of the win panel: a track, the bar the panel widens from its left end and
// the chest at the end of the chest share.
Image& BuildDestructionBar(RectTransform& card, float y) {
  // The 50 extra leaves 25 at each end of the track.
  Image& frame = Panel("Progress", card, {UI::WinPanel::BAR_WIDTH + 50, 76}, kInk, kPanelEdge, 36);
  frame.SetRaycastTarget(false);
  RectTransform& rect = *frame.GetRectTransform();
  // Moved left to make room for the chest, which sticks out at the right.
  rect.SetAnchoredPosition({-30, y});
  Image& track = engine::ui::CreateImage("Track", rect, {UI::WinPanel::BAR_WIDTH, 40}, kCardTrack);
  track.SetRaycastTarget(false);
  // Built with no width, so the bar shows nothing until the panel widens it.
  Image& bar = engine::ui::CreateImage("Bar", rect, {0, UI::WinPanel::BAR_HEIGHT}, kDestroyed);
  bar.SetRaycastTarget(false);
  // Held by its left end at 25, where the centred track begins, so that a change of width moves
  // only the right end.
  Place(*bar.GetRectTransform(), kLeft, kLeft, {25, 0});
  Image& chest = IconImage("Chest", rect, Art::Icon::Chest, 120);
  // Centred 20 past the frame's right edge: at 120 wide, it covers 40 of the frame and hangs 80
  // outside.
  Place(*chest.GetRectTransform(), kRight, kCentre, {20, 6});
  return bar;
}

}  // namespace

// The card is 1620 high, so its contents have to stay between 810 and -810: the title is centred
// at 690 and "Continue" ends at -745. A new row means moving those below it by hand, as nothing
// here lays them out automatically.
UI::WinPanel& BuildWinPanel(RectTransform& root) {
  const Shell shell = BuildShell("WinPanel", root, 1620);
  RectTransform& card = *shell.card;
  Title(card, 690, "Level complete!", "LEVEL_COMPLETE", kGold);
  UI::LocationBar& location = BuildLocationBar(card, 820);
  location.GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 545});
  Image& bar = BuildDestructionBar(card, 405);
  const KillRow stickmen = StickmenRow(card, 255);
  const KillRow gold = GoldStickmenRow(card, 105);
  Text& money = BuildMoneyRow(card, -55);
  const MonsterCardParts monster =
      BuildMonsterCard(card, "Monster", {0, -280}, "New card", "NEW_CARD");
  monster.root->GetTransform().SetLocalScale(engine::Vector3(0));  // the timeline pops it in

  engine::Button& doubled = LabelledButton("RewardedButton", card, {640, 150}, {0, -505}, kGo,
                                           "x2 coins", "DOUBLE_COINS");
  IconImage("Advert", engine::ui::RectOf(doubled.GetGameObject()), Art::Icon::Play, 90, {-250, 0});
  // Added while the button is still active; the panel keeps this component, not the button, as its
  // handle on the offer.
  auto& rewarded = doubled.GetGameObject().AddComponent<UI::RewardedButton>();
  doubled.GetGameObject().SetActive(false);  // until the offer is made
  engine::Button& next =
      LabelledButton("NextButton", card, {520, 130}, {0, -680}, kNext, "Continue", "CONTINUE");

  engine::GameObject& object = shell.panel->GetGameObject();
  // Created before the panel's fields are set, since the panel is given the animator. The timeline
  // finds the card by its name, so renaming built objects can break the animation.
  auto& animator = object.AddComponent<engine::Animator>(WinPanelController());
  auto& panel = object.AddComponent<UI::WinPanel>();
  engine::SetFields(panel, {{"_animator", animator},
                            {"_rewardedButton", rewarded},
                            {"_locationBar", location},
                            {"_progressImage", bar},
                            {"_moneyText", money}});
  SetMonsterCardFields(panel, monster);
  // In a call of its own because the strongbox is built from the panel and can only come after it.
  engine::SetFields(panel, {{"_safe", BuildStrongbox(card, panel)}});
  // A gold chest per gold stickman killed, in the laboratory's chest presentation.
  engine::GameObject& chest = Lab::BuildBonusChest(object.GetScene());
  // The chest is built into the scene rather than under this panel. The component is looked up on
  // the returned object itself and dereferenced unchecked, so it has to be there.
  engine::SetFields(panel,
                    {{"_goldChest", *chest.GetComponent<Labaratory::BonusChest::BonusChest>()}});
  SetKillFields(panel, stickmen, gold);
  // Given to the win panel alone; the fail panel's rows have glows too, but it is not handed them.
  engine::SetFields(panel, {{"_firstGlow", *stickmen.glow}, {"_secondGlow", *gold.glow}});
  // This click goes to the rewarded button, while "Continue" goes to the panel.
  doubled.OnClick.Subscribe(engine::Bound(rewarded, &UI::RewardedButton::PlayRewarded));
  next.OnClick.Subscribe(engine::Bound(panel, &UI::WinPanel::ClickNext));
  object.SetActive(false);
  return panel;
}

// A shorter card of 1180 with the same rows of kills and coins. Unlike the win panel, this one is
// not given its animator as a field; the animator only shares the object.
UI::FailPanel& BuildFailPanel(RectTransform& root) {
  const Shell shell = BuildShell("FailPanel", root, 1180);
  RectTransform& card = *shell.card;
  Title(card, 470, "Level failed", "LEVEL_FAILED", kLost);
  const KillRow stickmen = StickmenRow(card, 280);
  const KillRow gold = GoldStickmenRow(card, 130);
  Text& money = BuildMoneyRow(card, -50);

  // The two buttons sit in one holder as wide as a row: 400 wide at -215 and 215, they leave a gap
  // of 30 and end 5 inside it.
  RectTransform& buttons = engine::ui::CreateElement("Buttons", card, {kRowWidth, 300}, {0, -340});
  engine::Button& retry =
      LabelledButton("RetryButton", buttons, {400, 140}, {-215, 0}, kGo, "Retry", "RETRY");
  engine::Button& next =
      LabelledButton("NextButton", buttons, {400, 140}, {215, 0}, kNext, "Continue", "CONTINUE");

  engine::GameObject& object = shell.panel->GetGameObject();
  object.AddComponent<engine::Animator>(FailPanelController());
  auto& panel = object.AddComponent<UI::FailPanel>();
  engine::SetFields(panel, {{"_moneyText", money}});
  SetKillFields(panel, stickmen, gold);
  retry.OnClick.Subscribe(engine::Bound(panel, &UI::FailPanel::ClickRetry));
  next.OnClick.Subscribe(engine::Bound(panel, &UI::FailPanel::ClickNext));
  object.SetActive(false);
  return panel;
}

// Stays active when returned, unlike the result panels, because it belongs to the running level's
// top row.
UI::AddMoneyPanel& BuildCoinCounter(RectTransform& hud) {
  Image& back = Panel("CoinCounter", hud, {250, 96}, kPanel, kPanelEdge, 40);
  back.SetRaycastTarget(false);
  RectTransform& rect = Place(*back.GetRectTransform(), kTopRight, {1, 0.5f}, {-30, -344});
  IconImage("Coin", rect, Art::Icon::Coin, 72, {-75, 0});
  // The panel's own Format writes the first text, so zero looks the same as the amounts it formats
  // later.
  Text& coins = Label("Count", rect, {150, 80}, UI::AddMoneyPanel::Format(0), 54, kGold);
  // Left-aligned beside the coin, so that a longer number grows to the right: the text starts at
  // -35 and the coin ends at -39.
  coins.SetAlignment(engine::TextAnchor::MiddleLeft);
  coins.GetRectTransform()->SetAnchoredPosition({40, 0});
  auto& counter = rect.GetGameObject().AddComponent<UI::AddMoneyPanel>();
  engine::SetFields(counter, {{"_text", coins}});
  return counter;
}

}  // namespace Scenes::CityUi
