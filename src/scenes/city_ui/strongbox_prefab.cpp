/*
 * Builds the bonus chest that lies over the win card, along with the animations that drive it.
 * BuildStrongbox lays out the box, makes three cards, tells each about the other two and hands the
 * lot to UI::SafeRewarded. A tap reaches UI::BonusCard::Click, and the card's select animation
 * calls GiveCard at its peak. The box's own animation calls back into SafeRewarded at fixed times
 * once a card is chosen. Reward steps therefore hang on animation cues: moving a cue moves the
 * moment its step runs.
 */
#include "scenes/city_ui/strongbox_prefab.h"

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/world_cache.h"
#include "scenes/city_ui/city_palette.h"
#include "scenes/city_ui/city_ui_animations.h"
#include "scenes/prefabs/reward_widgets.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::CityUi {

using Art::ScaleThrough;
using engine::AnimatorController;
using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using namespace UiParts;

namespace {

const Color kFaceDown{0.3f, 0.22f, 0.6f, 1};

constexpr Vector2 kCardSize{260, 430};

// Empty tags: each gives its controller a separate entry in Art::Once, so two controllers must not
// share one.
struct SafeControllers {};
struct CardIdleControllers {};
struct CardSelectControllers {};

std::shared_ptr<const AnimatorController> SafeController() {
  return Art::Once<SafeControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger(UI::SafeRewarded::ON_SELECTED_FREE_CARD);
    // Turns a SafeRewarded method into a cue handler. The box is looked up when the cue fires
    // because the controller is shared and must not hold on to one particular safe; an object
    // without the component is skipped.
    const auto call = [](void (UI::SafeRewarded::*step)()) {
      return [step](engine::GameObject& safe, const engine::AnimationCue&) {
        if (auto* box = safe.GetComponent<UI::SafeRewarded>()) (box->*step)();
      };
    };
    c->AddState("Open", 0.45f).AddTrack(ScaleThrough({{0, 0}, {0.3f, 1.08f}, {0.45f, 1}}));
    c->AddState("Wait", 0.1f, true).AddTrack(ScaleThrough({{0, 1}, {0.1f, 1}}));
    // The state lasts 1.5 s, 0.1 s beyond the cue at SAFE_DONE_AT, so that ShowRewardedButton
    // falls inside the state and not on its exit. The scale reaches 0 at that same 1.4 s.
    c->AddState("Selected", SAFE_DONE_AT + 0.1f)
        .AddTrack(ScaleThrough({{0, 1}, {1.0f, 1}, {1.15f, 1.05f}, {SAFE_DONE_AT, 0}}))
        .AddCue(SAFE_COUNTER_AT, "StartSafeCounter", call(&UI::SafeRewarded::StartSafeCounter))
        .AddCue(SAFE_DONE_AT, "ShowRewardedButton", call(&UI::SafeRewarded::ShowRewardedButton));
    c->AddState("Closed", 0.1f, true).AddTrack(ScaleThrough({{0, 0}, {0.1f, 0}}));
    c->AddTransition("Open", "Wait").AtExitTime(1);
    // The trigger is accepted during the opening pop too, so a quick choice need not wait for
    // "Wait".
    for (const char* from : {"Open", "Wait"})
      c->AddTransition(from, "Selected").IfTrigger(UI::SafeRewarded::ON_SELECTED_FREE_CARD);
    c->AddTransition("Selected", "Closed").AtExitTime(1);
    return c;
  });
}

std::shared_ptr<const AnimatorController> CardIdleController() {
  return Art::Once<CardIdleControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    // The first and last keys are both 1, so the loop repeats without a jump.
    c->AddState("Idle", 1.2f, true).AddTrack(ScaleThrough({{0, 1}, {0.6f, 1.04f}, {1.2f, 1}}));
    return c;
  });
}

// The taken card grows, gives its card at the top of the swell and stays a little larger.
std::shared_ptr<const AnimatorController> CardSelectController() {
  return Art::Once<CardSelectControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Select", 0.5f)
        .AddTrack(ScaleThrough({{0, 1}, {0.3f, 1.2f}, {0.5f, 1.1f}}))
        .AddCue(0.3f, "GiveCard", [](engine::GameObject& card, const engine::AnimationCue&) {
          if (auto* bonus = card.GetComponent<UI::BonusCard>()) bonus->GiveCard();
        });
    // Holds 1.1, the scale "Select" ends on; change the two together or the card will jump.
    c->AddState("Taken", 0.1f, true).AddTrack(ScaleThrough({{0, 1.1f}, {0.1f, 1.1f}}));
    c->AddTransition("Select", "Taken").AtExitTime(1);
    return c;
  });
}

UI::BonusCard& BuildBonusCard(RectTransform& safe, float x) {
  engine::Button& face = FaceButton("Card", safe, kCardSize, kGold, 40);
  RectTransform& rect = engine::ui::RectOf(face.GetGameObject());
  rect.SetAnchoredPosition({x, -30});
  // 16 less each way leaves an 8 unit gold border. It ignores raycasts so that taps reach the
  // button below.
  Image& inside = Panel("Face", rect, kCardSize - Vector2(16), kFaceDown, kPanelEdge, 34);
  inside.SetRaycastTarget(false);
  Image& picture = IconImage("Image", rect, Art::Icon::Question, 150, {0, 90});
  Text& name = Label("Name", rect, {240, 60}, "", 40, kText);
  name.GetRectTransform()->SetAnchoredPosition({0, -30});
  const CardsBar bar = BuildCardsBar(rect, {200, 44}, {-10, -95}, 34);
  engine::Animator& throb = BuildUpgradeSign(rect, 60, {110, -95});
  // The take sign: part of the card's face, so the tap is the card's.
  Image& take = Panel("TakeButton", rect, {220, 80}, kGo, kText, 36);
  take.SetRaycastTarget(false);
  take.GetRectTransform()->SetAnchoredPosition({0, -170});
  Label("Label", *take.GetRectTransform(), {200, 64}, "Take", 44, kText, "TAKE");

  engine::GameObject& object = rect.GetGameObject();
  // Both animators sit on one object and both drive its scale, so the select one starts disabled
  // and leaves the idle throb alone in control.
  auto& idle = object.AddComponent<engine::Animator>(CardIdleController());
  auto& select = object.AddComponent<engine::Animator>(CardSelectController());
  select.SetEnabled(false);
  auto& card = object.AddComponent<UI::BonusCard>();
  engine::SetFields(card, {{"_idleAnimation", idle},
                           {"_selectAnimation", select},
                           {"_monsterImageCard", picture},
                           {"_monsterNameCard", name},
                           {"_monsterCardsProgress", *bar.fill},
                           {"_monsterCardsProgressText", *bar.text},
                           {"_monsterUpgradeIcon", throb},
                           {"_activeButton", take.GetGameObject()}});
  face.OnClick.Subscribe(engine::Bound(card, &UI::BonusCard::Click));
  return card;
}

}  // namespace

UI::SafeRewarded& BuildStrongbox(RectTransform& card, UI::WinPanel& panel) {
  Image& back = Panel("Safe", card, {900, 660}, kCard, kGold, 60);
  back.SetRaycastTarget(true);  // the win card's buttons wait under it
  RectTransform& safe = *back.GetRectTransform();
  safe.SetAnchoredPosition({0, -470});
  IconImage("Chest", safe, Art::Icon::Chest, 110, {-300, 270});
  Label("Title", safe, {560, 80}, "Bonus chest", 60, kGold, "BONUS_CHEST")
      .GetRectTransform()
      ->SetAnchoredPosition({40, 270});
  std::vector<UI::BonusCard*> cards;
  // Cards 260 wide set 290 apart leave gaps of 30, and the outer edges at 290 + 130 = 420 stay
  // within the box's half width of 450.
  for (const float x : {-290.0f, 0.0f, 290.0f}) cards.push_back(&BuildBonusCard(safe, x));
  // A second pass, since a card can refer to the others only once all three exist. Here "card" is
  // a bonus card and hides the parameter of that name.
  for (UI::BonusCard* card : cards) {
    engine::FieldValue::List others;
    for (UI::BonusCard* other : cards)
      if (other != card) others.emplace_back(*other);
    engine::SetFields(*card, {{"_otherCards", others}});
  }

  engine::GameObject& object = safe.GetGameObject();
  auto& animator = object.AddComponent<engine::Animator>(SafeController());
  animator.SetEnabled(false);  // until the panel opens it
  auto& box = object.AddComponent<UI::SafeRewarded>();
  engine::SetFields(box, {{"_animator", animator},
                          {"_winPanel", panel},
                          {"_cards", {*cards[0], *cards[1], *cards[2]}}});
  object.SetActive(false);
  return box;
}

}  // namespace Scenes::CityUi
