#include "scenes/city_ui/result_panels.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/core/services/rewarded_button.h"
#include "scenes/city_ui/city_figures.h"
#include "scenes/city_ui/city_palette.h"
#include "scenes/city_ui/city_ui_animations.h"
#include "scenes/city_ui/location_bar_widget.h"
#include "scenes/city_ui/strongbox_prefab.h"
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

const Color kVeil{0, 0, 0, 0.62f};
const Color kGlow{1, 0.8f, 0.2f, 0.45f};
const Color kLost{1, 0.42f, 0.36f, 1};
const Color kNext{0.45f, 0.35f, 0.95f, 1};

constexpr float kCardWidth = 940;
constexpr float kRowWidth = 840;

// The panel's object over the whole screen with its veil, and its card, named "Card" for the
// timeline.
struct Shell {
  RectTransform* panel;
  RectTransform* card;
};

Shell BuildShell(const char* name, RectTransform& root, float cardHeight) {
  RectTransform& panel = engine::ui::CreateElement(name, root, {0, 0});
  panel.Stretch();
  Image& veil = engine::ui::CreateImage("Fade", panel, {0, 0}, kVeil);
  veil.GetRectTransform()->Stretch();
  veil.SetRaycastTarget(true);  // the finished level waits behind it
  Image& card = Panel("Card", panel, {kCardWidth, cardHeight}, kCard, kGold, 70);
  card.SetRaycastTarget(false);
  card.GetTransform().SetLocalScale(engine::Vector3(0));
  return {&panel, card.GetRectTransform()};
}

Text& Title(RectTransform& card, float y, const char* text, const char* key, const Color& color) {
  Text& title = Label("Title", card, {880, 130}, text, 92, color, key);
  title.GetRectTransform()->SetAnchoredPosition({0, y});
  return title;
}

// A line of kills: a glow behind it (shown for a full kill), the figure, the kind's name, the
// number killed and the share.
struct KillRow {
  Text* count;
  Text* percent;
  engine::GameObject* glow;
};

KillRow BuildKillRow(RectTransform& card, const char* name, float y, const char* text,
                     const char* key, const Color& color) {
  RectTransform& row = engine::ui::CreateElement(name, card, {kRowWidth, 120}, {0, y});
  Image& glow = Panel("Glow", row, {kRowWidth + 24, 144}, kGlow, kGold, 60);
  glow.SetRaycastTarget(false);
  glow.GetGameObject().SetActive(false);
  Panel("Back", row, {kRowWidth, 120}, kRow, kPanelEdge, 50).SetRaycastTarget(false);
  StickmanFigure("Figure", row, 92, color).SetAnchoredPosition({-360, 0});
  Text& kind = Label("Name", row, {360, 90}, text, 50, color, key);
  kind.SetAlignment(engine::TextAnchor::MiddleLeft);
  kind.GetRectTransform()->SetAnchoredPosition({-120, 0});
  Text& count = Label("Count", row, {150, 90}, "0", 60, kText);
  count.SetAlignment(engine::TextAnchor::MiddleRight);
  count.GetRectTransform()->SetAnchoredPosition({125, 0});
  Text& percent = Label("Percent", row, {170, 90}, "0%", 60, kGold);
  percent.SetAlignment(engine::TextAnchor::MiddleRight);
  percent.GetRectTransform()->SetAnchoredPosition({325, 0});
  return {&count, &percent, &glow.GetGameObject()};
}

// The running coin total: a big coin and the number beside it.
Text& BuildMoneyRow(RectTransform& card, float y) {
  RectTransform& row = engine::ui::CreateElement("Money", card, {kRowWidth, 150}, {0, y});
  IconImage("Coin", row, Art::Icon::Coin, 130, {-130, 0});
  Text& money = Label("Value", row, {360, 140}, "0", 110, kGold);
  money.SetAlignment(engine::TextAnchor::MiddleLeft);
  money.GetRectTransform()->SetAnchoredPosition({130, 0});
  return money;
}

template <class Panel>
void SetKillFields(Panel& panel, const KillRow& stickmen, const KillRow& gold) {
  engine::SetFields(panel, {{"_firstCountText", *stickmen.count},
                            {"_firstPercentText", *stickmen.percent},
                            {"_secondCountText", *gold.count},
                            {"_secondPercentText", *gold.percent}});
}

// A button with its label.
engine::Button& LabelledButton(const char* name, RectTransform& parent, const Vector2& size,
                               const Vector2& position, const Color& color, const char* text,
                               const char* key) {
  engine::Button& button = FaceButton(name, parent, size, color, 70);
  RectTransform& rect = engine::ui::RectOf(button.GetGameObject());
  rect.SetAnchoredPosition(position);
  Label("Label", rect, size - Vector2(40, 20), text, 66, kText, key);
  return button;
}

// The destruction bar of the win panel: a track, the bar the panel widens from its left end and
// the chest at the end of the chest share.
Image& BuildDestructionBar(RectTransform& card, float y) {
  Image& frame = Panel("Progress", card, {UI::WinPanel::BAR_WIDTH + 50, 76}, kInk, kPanelEdge, 36);
  frame.SetRaycastTarget(false);
  RectTransform& rect = *frame.GetRectTransform();
  rect.SetAnchoredPosition({-30, y});
  Image& track = engine::ui::CreateImage("Track", rect, {UI::WinPanel::BAR_WIDTH, 40}, kCardTrack);
  track.SetRaycastTarget(false);
  Image& bar = engine::ui::CreateImage("Bar", rect, {0, UI::WinPanel::BAR_HEIGHT}, kDestroyed);
  bar.SetRaycastTarget(false);
  Place(*bar.GetRectTransform(), kLeft, kLeft, {25, 0});
  Image& chest = IconImage("Chest", rect, Art::Icon::Chest, 120);
  Place(*chest.GetRectTransform(), kRight, kCentre, {20, 6});
  return bar;
}

}  // namespace

UI::WinPanel& BuildWinPanel(RectTransform& root) {
  const Shell shell = BuildShell("WinPanel", root, 1620);
  RectTransform& card = *shell.card;
  Title(card, 690, "Level complete!", "LEVEL_COMPLETE", kGold);
  UI::LocationBar& location = BuildLocationBar(card, 820);
  location.GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 545});
  Image& bar = BuildDestructionBar(card, 405);
  const KillRow stickmen = BuildKillRow(card, "Stickmen", 255, "Stickmen", "STICKMEN", kText);
  const KillRow gold =
      BuildKillRow(card, "GoldStickmen", 105, "Gold stickmen", "GOLD_STICKMEN", kGold);
  Text& money = BuildMoneyRow(card, -55);
  const MonsterCardParts monster =
      BuildMonsterCard(card, "Monster", {0, -280}, "New card", "NEW_CARD");
  monster.root->GetTransform().SetLocalScale(engine::Vector3(0));  // the timeline pops it in

  engine::Button& doubled = LabelledButton("RewardedButton", card, {640, 150}, {0, -505}, kGo,
                                           "x2 coins", "DOUBLE_COINS");
  IconImage("Advert", engine::ui::RectOf(doubled.GetGameObject()), Art::Icon::Play, 90, {-250, 0});
  auto& rewarded = doubled.GetGameObject().AddComponent<UI::RewardedButton>();
  doubled.GetGameObject().SetActive(false);  // until the offer is made
  engine::Button& next =
      LabelledButton("NextButton", card, {520, 130}, {0, -680}, kNext, "Continue", "CONTINUE");

  engine::GameObject& object = shell.panel->GetGameObject();
  auto& animator = object.AddComponent<engine::Animator>(WinPanelController());
  auto& panel = object.AddComponent<UI::WinPanel>();
  engine::SetFields(panel, {{"_animator", animator},
                            {"_rewardedButton", rewarded},
                            {"_locationBar", location},
                            {"_progressImage", bar},
                            {"_moneyText", money}});
  SetMonsterCardFields(panel, monster);
  engine::SetFields(panel, {{"_safe", BuildStrongbox(card, panel)}});
  SetKillFields(panel, stickmen, gold);
  engine::SetFields(panel, {{"_firstGlow", *stickmen.glow}, {"_secondGlow", *gold.glow}});
  doubled.OnClick.Subscribe(engine::Bound(rewarded, &UI::RewardedButton::PlayRewarded));
  next.OnClick.Subscribe(engine::Bound(panel, &UI::WinPanel::ClickNext));
  object.SetActive(false);
  return panel;
}

UI::FailPanel& BuildFailPanel(RectTransform& root) {
  const Shell shell = BuildShell("FailPanel", root, 1180);
  RectTransform& card = *shell.card;
  Title(card, 470, "Level failed", "LEVEL_FAILED", kLost);
  const KillRow stickmen = BuildKillRow(card, "Stickmen", 280, "Stickmen", "STICKMEN", kText);
  const KillRow gold =
      BuildKillRow(card, "GoldStickmen", 130, "Gold stickmen", "GOLD_STICKMEN", kGold);
  Text& money = BuildMoneyRow(card, -50);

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

UI::AddMoneyPanel& BuildCoinCounter(RectTransform& hud) {
  Image& back = Panel("CoinCounter", hud, {250, 96}, kPanel, kPanelEdge, 40);
  back.SetRaycastTarget(false);
  RectTransform& rect = Place(*back.GetRectTransform(), kTopRight, {1, 0.5f}, {-30, -344});
  IconImage("Coin", rect, Art::Icon::Coin, 72, {-75, 0});
  Text& coins = Label("Count", rect, {150, 80}, UI::AddMoneyPanel::Format(0), 54, kGold);
  coins.SetAlignment(engine::TextAnchor::MiddleLeft);
  coins.GetRectTransform()->SetAnchoredPosition({40, 0});
  auto& counter = rect.GetGameObject().AddComponent<UI::AddMoneyPanel>();
  engine::SetFields(counter, {{"_text", coins}});
  return counter;
}

}  // namespace Scenes::CityUi
