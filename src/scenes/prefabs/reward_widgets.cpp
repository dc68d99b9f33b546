/*
 * Builds reward and hint widgets in code: a monster card with its progress bar, the full-screen
 * reveal of a won card, and two speech bubbles with typed text. Small builders return pointers to
 * the parts that change, and larger ones pass these to the game's components as named fields. The
 * reveal is driven by an animator that finds its targets by object path and calls back into the
 * component through a cue, so object names here are part of the wiring.
 */
#include "scenes/prefabs/reward_widgets.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/message_writer.h"
#include "game/ui/rewarded_card_animation.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/world_cache.h"
#include "scenes/city_ui/city_palette.h"
#include "scenes/city_ui/city_ui_animations.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using namespace CityUi;
using namespace UiParts;

namespace {

const Color kVeil{0, 0, 0, 0.7f};
const Color kClose{0.45f, 0.35f, 0.95f, 1};

constexpr float kCardWidth = 840;

// An empty tag: it only gives Art::Once a type of its own under which to keep this controller.
struct RevealControllers {};

// The controller is made once and shared. Its tracks address "Card" and "Card/CloseButton" below
// the animated object, so these names must match the ones BuildRewardedCardAnimation gives.
std::shared_ptr<const engine::AnimatorController> RevealController() {
  return Art::Once<RevealControllers>([] {
    using Art::ScaleThrough;
    auto c = std::make_shared<engine::AnimatorController>();
    // The card swells from nothing to 1.12 at 0.3 s and settles at 1 by 0.45 s. The close button
    // stays at zero until 0.65 s and is full size at 0.9 s, so it appears after the card has
    // settled.
    c->AddState("Reveal", 0.9f)
        .AddTrack(ScaleThrough({{0, 0}, {0.3f, 1.12f}, {0.45f, 1}}).At("Card"))
        .AddTrack(
            ScaleThrough({{0, 0}, {0.65f, 0}, {0.8f, 1.15f}, {0.9f, 1}}).At("Card/CloseButton"))
        .AddCue(CARD_REVEAL_GIVE_CARD_AT, "GiveCard",
                [](engine::GameObject& reveal, const engine::AnimationCue&) {
                  // The controller is shared, so the cue looks the component up on the object
                  // being animated instead of capturing one.
                  if (auto* widget = reveal.GetComponent<UI::RewardedCardAnimation>())
                    widget->GiveCard();
                });
    // A loop that starts and ends at scale 1, so it repeats without a jump. The button's track
    // holds it at 1, the value where Reveal left it.
    c->AddState("Shown", 1.6f, true)
        .AddTrack(ScaleThrough({{0, 1}, {0.8f, 1.03f}, {1.6f, 1}}).At("Card"))
        .AddTrack(ScaleThrough({{0, 1}, {0.1f, 1}}).At("Card/CloseButton"));
    c->AddTransition("Reveal", "Shown").AtExitTime(1);
    return c;
  });
}

const Color kBubble{1, 1, 1, 0.97f};

// A bubble with a typed label filling it; the writer's label starts empty.
UI::MessageWriter& BuildBubble(RectTransform& bubble, const Vector2& size) {
  // The label is 60 narrower and 40 lower than the bubble, which leaves 30 at the sides and 20
  // above and below: a 600 by 200 bubble gets a 540 by 160 label.
  Text& text = Label("Text", bubble, size - Vector2(60, 40), "", 44, kInk);
  text.SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
  auto& writer = text.GetGameObject().AddComponent<UI::MessageWriter>();
  engine::SetFields(writer, {{"_text", text}});
  return writer;
}

}  // namespace

// Track, fill and text share one size and are created in that order, so the text lies over the
// fill and the fill over the track. The bar starts empty; the caller sets fill amount and text
// through the returned pointers, which the scene owns.
CardsBar BuildCardsBar(RectTransform& parent, const Vector2& size, const Vector2& position,
                       int fontSize) {
  RectTransform& progress = engine::ui::CreateElement("Cards", parent, size, position);
  engine::ui::CreateImage("Track", progress, size, kCardTrack).SetRaycastTarget(false);
  Image& fill = engine::ui::CreateImage("Fill", progress, size, kDestroyed);
  fill.SetRaycastTarget(false);
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  fill.SetFillOrigin(0);
  fill.SetFillAmount(0);
  return {&fill, &Label("Text", progress, size, "", fontSize, kInk)};
}

engine::Animator& BuildUpgradeSign(RectTransform& parent, float size, const Vector2& position) {
  Image& upgrade = IconImage("Upgrade", parent, Art::Icon::Star, size, position);
  auto& throb = upgrade.GetGameObject().AddComponent<engine::Animator>(ThrobController());
  // Until there are enough cards (UI::MonsterCardView shows and hides it).
  throb.SetEnabled(false);
  upgrade.GetGameObject().SetActive(false);
  return throb;
}

// Lays out a row 840 wide: the picture frame covers x from -400 to -220, the bar -160 to 280 and
// the upgrade sign 295 to 385, so moving one part means checking its neighbours. Name, picture and
// progress are placeholders until a component fills them through the returned parts.
MonsterCardParts BuildMonsterCard(RectTransform& parent, const char* name, const Vector2& position,
                                  const char* heading, const char* headingKey) {
  RectTransform& monster = engine::ui::CreateElement(name, parent, {kCardWidth, 250}, position);
  Panel("Back", monster, {kCardWidth, 250}, kRow, kPanelEdge, 50).SetRaycastTarget(false);
  Image& frame = Panel("Picture", monster, {180, 220}, {1, 1, 1, 1}, kGold, 30);
  frame.SetRaycastTarget(false);
  frame.GetRectTransform()->SetAnchoredPosition({-310, 0});
  Image& picture = IconImage("Image", *frame.GetRectTransform(), Art::Icon::Cards, 150);
  Label("Heading", monster, {560, 60}, heading, 44, kGold, headingKey)
      .GetRectTransform()
      ->SetAnchoredPosition({90, 80});
  Text& title = Label("Name", monster, {560, 80}, "", 60, kText);
  title.GetRectTransform()->SetAnchoredPosition({90, 15});

  const CardsBar bar = BuildCardsBar(monster, {440, 56}, {60, -70}, 44);
  engine::Animator& throb = BuildUpgradeSign(monster, 90, {340, -70});
  // Filled by position, so this order has to follow the fields of MonsterCardParts.
  return {&monster, &picture, &title, bar.fill, bar.text, &throb};
}

engine::GameObject& BuildRewardedCardAnimation(engine::Scene& scene, engine::Transform* parent) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, REWARDED_CARD_ANIMATION_PREFAB);
  canvas.SetSortingOrder(CARD_REVEAL_SORTING_ORDER);
  // Whole on the screen in a window of any shape: by the width in portrait, by the height wider.
  canvas.GetGameObject().GetComponent<engine::CanvasScaler>()->SetScreenMatchMode(
      engine::CanvasScaler::ScreenMatchMode::Expand);
  engine::GameObject& root = canvas.GetGameObject();
  // Built asleep: it comes alive with its fields at the first Show.
  root.SetActive(false);
  if (parent) root.GetTransform().SetParent(parent, false);
  RectTransform& rect = engine::ui::RectOf(root);

  // The zero size does not matter, because stretching makes the veil cover the whole canvas.
  Image& veil = engine::ui::CreateImage("Fade", rect, {0, 0}, kVeil);
  veil.GetRectTransform()->Stretch();
  veil.SetRaycastTarget(true);  // the scene waits behind it

  Image& card = Panel("Card", rect, {940, 760}, kCard, kGold, 70);
  card.SetRaycastTarget(false);
  RectTransform& cardRect = *card.GetRectTransform();
  // Starts at zero, the first key of Reveal, so the card cannot flash at full size before the
  // animator has run.
  cardRect.GetTransform().SetLocalScale(engine::Vector3(0));
  IconImage("Glow", cardRect, Art::Icon::Star, 200, {0, 300});
  const MonsterCardParts monster =
      BuildMonsterCard(cardRect, "Monster", {0, 40}, "New card", "NEW_CARD");

  // Created under the card, which gives it the path "Card/CloseButton" used by the animation and
  // lets it scale with the card.
  engine::Button& close = FaceButton("CloseButton", cardRect, {520, 140}, kClose, 70);
  RectTransform& closeRect = engine::ui::RectOf(close.GetGameObject());
  closeRect.SetAnchoredPosition({0, -260});
  Label("Label", closeRect, {480, 110}, "Take", 66, kText, "TAKE");

  auto& animator = root.AddComponent<engine::Animator>(RevealController());
  auto& reveal = root.AddComponent<UI::RewardedCardAnimation>();
  // Fills the component's card fields from the parts built above; the animator is added to them
  // separately on the next line.
  SetMonsterCardFields(reveal, monster);
  engine::SetFields(reveal, {{"_animator", animator}});
  close.OnClick.Subscribe(engine::Bound(reveal, &UI::RewardedCardAnimation::Close));
  return root;
}

UI::IngradientsTip& BuildIngradientsTip(RectTransform& parent, const Vector2& size,
                                        const Vector2& position) {
  Image& bubble = Panel("IngradientsTip", parent, size, kBubble, kPanelEdge, 50);
  bubble.SetRaycastTarget(true);  // its tap puts it away
  RectTransform& rect = *bubble.GetRectTransform();
  rect.SetAnchoredPosition(position);
  UI::MessageWriter& writer = BuildBubble(rect, size);
  engine::GameObject& object = rect.GetGameObject();
  auto& group = object.AddComponent<engine::CanvasGroup>();
  // The tip starts both transparent and inactive, so activating the object alone does not make it
  // visible; the CanvasGroup's alpha has to be raised too.
  group.SetAlpha(0);
  auto& tip = object.AddComponent<UI::IngradientsTip>();
  engine::SetFields(tip, {{"_group", group}, {"_text", writer}});
  object.SetActive(false);
  return tip;
}

UI::SampleDialog& BuildSampleDialog(RectTransform& parent, const std::string& name,
                                    std::vector<std::string> lines, const Vector2& size,
                                    const Vector2& position) {
  Image& bubble = Panel(name, parent, size, kBubble, kPanelEdge, 50);
  // Unlike the tip, this bubble takes no touches, so what lies under it can still be pressed.
  bubble.SetRaycastTarget(false);
  RectTransform& rect = *bubble.GetRectTransform();
  rect.SetAnchoredPosition(position);
  UI::MessageWriter& writer = BuildBubble(rect, size);
  engine::GameObject& object = rect.GetGameObject();
  // Put to sleep before the dialog is added, so the component has its messages and writer by the
  // time it first wakes.
  object.SetActive(false);
  auto& dialog = object.AddComponent<UI::SampleDialog>();
  engine::SetFields(dialog, {{"_messages", lines}, {"_writer", writer}});
  return dialog;
}

// Builds the reveal at the top of the scene and returns its component. The lookup cannot come back
// null, since the builder has just added that component to the root.
UI::CardReward& AddCardReveal(engine::Scene& scene) {
  return *BuildRewardedCardAnimation(scene, nullptr).GetComponent<UI::RewardedCardAnimation>();
}

}  // namespace Scenes
