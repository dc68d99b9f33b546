/*
 * Builds the daily gift canvas once as a tree of objects, then gives the finished parts to a
 * DailyRewardedPanel component on the root. BuildSlot makes the seven slots of the week from one
 * table, plus a spare slot kept outside that list, and puts a DailyRewardedItem on each.
 * Components learn about one another through SetFields, by field name, so the parts must exist
 * before the component that refers to them is filled in. Clicks are subscribed last, when the
 * panel is complete. The window and the dimming start inactive while the root stays active, ready
 * for the daily button.
 */
#include "scenes/laboratory/daily_panel.h"

#include <array>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/laboratory/daily/daily_rewarded_day_text.h"
#include "game/laboratory/daily/daily_rewarded_item.h"
#include "game/laboratory/daily/daily_rewarded_panel.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/ui/card_reward.h"
#include "scenes/art/icons.h"
#include "scenes/laboratory/collection_panel.h"
#include "scenes/laboratory/lab_animations.h"
#include "scenes/laboratory/lab_interface.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::Lab {

using Art::Icon;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using UI::Labaratory::DailyRewarded::DailyRewardedDayText;
using UI::Labaratory::DailyRewarded::DailyRewardedItem;
using UI::Labaratory::DailyRewarded::DailyRewardedPanel;
using UI::Labaratory::DailyRewarded::RewardedType;
using namespace UiParts;

namespace {

// Above the tutorial's dialogs, below the new-ingredient presentation (which a gift of an
// ingredient starts over the panel).
constexpr int DAILY_ORDER = 25;

// The week, slot by slot, and the slot that stands in for the mushroom once it is open.
constexpr std::array<RewardedType, 7> kWeek{
    RewardedType::Money, RewardedType::Card,  RewardedType::NewItem, RewardedType::Money,
    RewardedType::Cards, RewardedType::Money, RewardedType::Pack};
constexpr RewardedType kReplacement = RewardedType::Cards;

const Color kWindow{0.16f, 0.1f, 0.32f, 1};
const Color kGold{1, 0.8f, 0.25f, 1};
const Color kGreen{0.22f, 0.68f, 0.32f, 1};
const Color kOrange{0.95f, 0.55f, 0.15f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kInk{0.12f, 0.1f, 0.2f, 1};

// The columns are 300 apart and a slot is 280 wide, which leaves a gap of 20. The wide slot covers
// a whole row: 3 * 280 + 2 * 20 = 880. Change these sizes together.
const Vector2 kSlotSize{280, 330};
const Vector2 kWideSlotSize{880, 250};
constexpr float kColumn = 300;
// The first two rows are 350 apart for slots 330 high, again a gap of 20.
constexpr float kFirstRowY = 330, kSecondRowY = -20, kWideRowY = -340;

// The text points at string literals, so a Look can be copied and returned freely.
struct Look {
  Icon icon;
  const char* text;
};

// The amounts are literal text, not read from the item, so a change to what a gift pays has to be
// repeated here. A type without a case falls through to the gift icon with an empty text.
Look LookOf(RewardedType type) {
  switch (type) {
    case RewardedType::Money:
      return {Icon::Coin, "1000"};
    case RewardedType::Card:
      return {Icon::Cards, "1 card"};
    case RewardedType::Cards:
      return {Icon::Cards, "2 cards"};
    case RewardedType::Pack:
      return {Icon::Chest, "2000 + 2 cards"};
    case RewardedType::NewItem:
      return {Icon::Question, "Secret!"};
  }
  return {Icon::Gift, ""};
}

// Only Pack gets the wide layout; the type alone decides it, not the slot's position. The parts
// are created from back to front: rim, backgrounds, then texts and icons. Both backgrounds are
// made at full size and handed to the item, which receives them as separate objects.
DailyRewardedItem& BuildSlot(RectTransform& window, const std::string& name, Vector2 at,
                             RewardedType type, const DailyPanelParts& parts,
                             UI::CardReward* reveal) {
  const bool wide = type == RewardedType::Pack;
  const Vector2 size = wide ? kWideSlotSize : kSlotSize;
  RectTransform& slot = engine::ui::CreateElement(name, window, size, at);

  // Today's takeable slot: a gold rim that pulses round it.
  engine::Image& rim = Panel("CurrentDayParticle", slot, size + Vector2(34), kGold, kWhite, 60);
  rim.SetRaycastTarget(false);
  // The animator sits on the rim itself, a sibling of the texts, so the pulse leaves the rest of
  // the slot still. The rim is 34 larger than the slot, 17 showing on each side.
  rim.GetGameObject().AddComponent<engine::Animator>(PulseController());
  engine::Image& green = Panel("GreenBG", slot, size, kGreen, kWhite, 50);
  green.SetRaycastTarget(false);
  engine::Image& orange = Panel("OrangeBG", slot, size, kOrange, kWhite, 50);
  orange.SetRaycastTarget(false);

  const Look look = LookOf(type);
  engine::Text& days = Label("Days", slot, {size.x - 20, 60}, "Day 1", 46, kWhite);
  engine::Text& gift = Label("Gift", slot, {size.x - 20, 56}, look.text, 42, kInk);
  if (wide) {
    days.GetRectTransform()->SetAnchoredPosition({-250, 60});
    Label("Super", slot, {500, 60}, "SUPER BONUS", 50, kGold, "DAILY_SUPER_BONUS")
        .GetRectTransform()
        ->SetAnchoredPosition({130, 60});
    IconImage("Icon", slot, look.icon, 130, {-250, -40});
    // The pack holds money and cards, so a second icon stands beside the chest from LookOf.
    IconImage("Cards", slot, Icon::Cards, 110, {-110, -40});
    gift.GetRectTransform()->SetAnchoredPosition({170, -45});
  } else {
    days.GetRectTransform()->SetAnchoredPosition({0, 120});
    IconImage("Icon", slot, look.icon, 140, {0, 10});
    gift.GetRectTransform()->SetAnchoredPosition({0, -115});
  }

  // The names must match the fields of DailyRewardedItem. Each slot gets the same ingredient,
  // conveyor and reveal whatever its type; the type travels as an int.
  auto& item = slot.GetGameObject().AddComponent<DailyRewardedItem>();
  engine::SetFields(item, {{"_greenBG", green.GetGameObject()},
                           {"_orangeBG", orange.GetGameObject()},
                           {"_days", days},
                           {"_currentDayParticle", rim.GetGameObject()},
                           {"_rewardedType", static_cast<int>(type)},
                           {"_ingradientForOpen", parts.mushroom},
                           {"_conveyor", parts.conveyor},
                           {"_cardAnimation", reveal}});
  return item;
}

// Takes a zero-based slot from 0 to 6. The remainder picks the column and the comparison the row:
// slot 2 gives (2 - 1) * 300 = 300 in the first row, slot 4 gives (1 - 1) * 300 = 0 in the second.
Vector2 SlotPlace(int slot) {
  if (slot == 6) return {0, kWideRowY};
  return {(slot % 3 - 1) * kColumn, slot < 3 ? kFirstRowY : kSecondRowY};
}

// "Day N" under the gift on the laboratory's daily button.
void BuildDayText(RectTransform& dailyButton, DailyRewardedPanel& panel) {
  // The tag lies over the daily button, so it lets taps through to it.
  engine::Image& tag = Panel("DayTag", dailyButton, {150, 56}, kGold, kWhite, 28);
  tag.SetRaycastTarget(false);
  tag.GetRectTransform()->SetAnchoredPosition({0, -78});
  engine::Text& text = Label("DayText", *tag.GetRectTransform(), {146, 52}, "Day 1", 38, kInk);
  engine::SetFields(text.GetGameObject().AddComponent<DailyRewardedDayText>(), {{"_panel", panel}});
}

}  // namespace

// Call it once per scene: a second call would build another canvas and subscribe another panel to
// the same daily button. The returned component belongs to the root object.
DailyRewardedPanel& BuildDailyPanel(engine::Scene& scene, engine::Camera& camera,
                                    const DailyPanelParts& parts) {
  engine::Canvas& canvas = CameraCanvas(scene, "DailyRewardedCanvas", camera, DAILY_ORDER);
  RectTransform& root = engine::ui::CreateElement(
      "DailyRewardedPanel", engine::ui::RectOf(canvas.GetGameObject()), {1080, 1920});
  root.Stretch();

  // The dimmed background; a tap on it closes the panel once today's gift is taken.
  engine::Button& fadeButton =
      engine::ui::CreateButton("Fade", root, {1080, 1920}, "", {0, 0, 0, 1});
  engine::ui::RectOf(fadeButton.GetGameObject()).Stretch();
  // The panel needs the button's Image for the dimming, so CreateButton has to supply one; it is
  // dereferenced below without a check. Alpha 0 makes the black start fully transparent.
  auto* fade = fadeButton.GetGameObject().GetComponent<engine::Image>();
  fade->SetAlpha(0);
  // Not taking taps must not lighten the dimming.
  fadeButton.SetDisabledTint(Color::White());
  // Even when transparent, a full-screen button would lie over the laboratory's controls, so it is
  // inactive while the panel is closed.
  fadeButton.GetGameObject().SetActive(false);

  RectTransform& window = engine::ui::CreateElement("Panel", root, {960, 1420});
  engine::Image& frame = Panel("Frame", window, {960, 1420}, kWindow, kGold, 70);
  // The frame catches taps on the window; otherwise they would reach the fade button behind it and
  // count as a request to close.
  frame.SetRaycastTarget(true);
  Label("Title", window, {800, 110}, "Daily gifts", 76, kGold, "DAILY_GIFTS")
      .GetRectTransform()
      ->SetAnchoredPosition({0, 600});

  // The laboratory's reveal stands on a canvas above this one.
  UI::CardReward* reveal = &parts.cardReveal;

  // The order is the order of the week: index 0 is "Slot1". The handles only refer to the items,
  // which their game objects own.
  std::vector<engine::Handle<DailyRewardedItem>> items;
  for (int i = 0; i < 7; ++i)
    items.emplace_back(&BuildSlot(window, "Slot" + std::to_string(i + 1), SlotPlace(i),
                                  kWeek[static_cast<std::size_t>(i)], parts, reveal));
  // Shares its place with the slot it replaces, so the two must not be shown together. It stays
  // out of the list and reaches the panel as a field of its own.
  DailyRewardedItem& replacement =
      BuildSlot(window, "ReplacementSlot", SlotPlace(DailyRewardedPanel::REPLACED_SLOT),
                kReplacement, parts, reveal);
  replacement.GetGameObject().SetActive(false);

  engine::Button& get = FaceButton("GetButton", window, {480, 150}, kGreen, 70);
  RectTransform& getRect = engine::ui::RectOf(get.GetGameObject());
  getRect.SetAnchoredPosition({0, -580});
  // Gives the button's face and its label one common alpha.
  get.GetGameObject().AddComponent<engine::CanvasGroup>();
  Label("Label", getRect, {440, 120}, "GET", 80, kWhite, "DAILY_GET");

  // Takes the same place as the get button, so it starts inactive. It is a plain image without a
  // click handler.
  engine::Image& tomorrow =
      Panel("TomorrowButton", window, {760, 150}, {0.3f, 0.24f, 0.55f, 1}, kGold, 70);
  tomorrow.SetRaycastTarget(false);
  tomorrow.GetRectTransform()->SetAnchoredPosition({0, -580});
  Label("Label", *tomorrow.GetRectTransform(), {720, 120}, "Come back tomorrow!", 56, kWhite,
        "DAILY_COME_BACK_TOMORROW");
  tomorrow.GetGameObject().SetActive(false);

  engine::Button& close =
      FaceButton("CloseButton", window, {120, 120}, {0.92f, 0.25f, 0.3f, 1}, 60);
  RectTransform& closeRect = engine::ui::RectOf(close.GetGameObject());
  // Half the window is 480 by 710 and half the button is 60, so this puts the cross flush in the
  // top right corner.
  closeRect.SetAnchoredPosition({420, 650});
  IconImage("Cross", closeRect, Icon::Cross, 80);
  close.GetGameObject().SetActive(false);
  window.GetGameObject().SetActive(false);

  // The component goes on the root rather than the window, so hiding the window does not
  // deactivate the panel's own object.
  auto& panel = root.GetGameObject().AddComponent<DailyRewardedPanel>();
  engine::SetFields(panel, {{"_mixer", parts.mixer},
                            {"_fade", *fade},
                            {"_panel", window},
                            {"_items", items},
                            {"_mushroom", parts.mushroom},
                            {"_newItemReplace", replacement},
                            {"_closeButton", close},
                            {"_closeFadeButton", fadeButton},
                            {"_getButton", get},
                            {"_tomorrowButton", tomorrow.GetGameObject()}});

  get.OnClick.Subscribe(engine::Bound(panel, &DailyRewardedPanel::Get));
  // The cross and the background share one handler, so whatever Close checks applies to both.
  close.OnClick.Subscribe(engine::Bound(panel, &DailyRewardedPanel::Close));
  fadeButton.OnClick.Subscribe(engine::Bound(panel, &DailyRewardedPanel::Close));
  // Without a Button on that object only the click is skipped; the day label is still built.
  if (auto* button = parts.dailyButton.GetGameObject().GetComponent<engine::Button>())
    button->OnClick.Subscribe(engine::Bound(panel, &DailyRewardedPanel::Open));
  BuildDayText(parts.dailyButton, panel);
  return panel;
}

}  // namespace Scenes::Lab
