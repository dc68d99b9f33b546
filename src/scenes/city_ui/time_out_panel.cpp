/*
 * Builds the panel that offers more time when a level runs out, and wires it to UI::TimeOut. Two
 * helpers make the moving parts: BuildShareBar returns the bar that TimeOut sizes, and
 * BuildCountdown returns the timer whose animator drains a ring. BuildTimeOutPanel places them on
 * a card that starts off screen, passes them to TimeOut by field name, and connects the advert
 * button to PlayRewarded and the refusal to Close.
 */
#include "scenes/city_ui/time_out_panel.h"

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "scenes/city_ui/city_palette.h"
#include "scenes/city_ui/city_ui_animations.h"
#include "scenes/city_ui/result_parts.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::CityUi {

using engine::Image;
using engine::RectTransform;
using namespace UiParts;

namespace {

// Fully transparent, yet the image using it still takes raycasts.
const engine::Color kClear{0, 0, 0, 0};
const engine::Color kBarTrack{0.22f, 0.2f, 0.4f, 1};

// The share of the chest reached: a dark track and the bar TimeOut sizes from its left end.
Image& BuildShareBar(RectTransform& card) {
  // The frame is 680 wide and the track 650, which leaves 15 on each side. The fill is therefore
  // placed 15 from the frame's left edge, so that it starts where the track does.
  Image& frame = Panel("ProgressBar", card, {680, 76}, kInk, kPanelEdge, 36);
  frame.SetRaycastTarget(false);
  frame.GetRectTransform()->SetAnchoredPosition({0, 250});
  RectTransform& bar = *frame.GetRectTransform();
  Image& track = engine::ui::CreateImage("Track", bar, {650, 40}, kBarTrack);
  track.SetRaycastTarget(false);
  Image& fill = engine::ui::CreateImage("Share", bar, {25, 40}, kDestroyed);
  fill.SetRaycastTarget(false);
  Place(*fill.GetRectTransform(), kLeft, kLeft, {15, 0});
  Image& chest = IconImage("Chest", bar, Art::Icon::Chest, 110);
  // The chest's centre lies 10 beyond the frame's right edge, so the icon marks the end of the bar
  // and overhangs it.
  Place(*chest.GetRectTransform(), kRight, kCentre, {10, 6});
  return fill;
}

// The countdown: a ring that drains around "+30".
UI::TimeOutTimer& BuildCountdown(RectTransform& card) {
  RectTransform& timer = engine::ui::CreateElement("Timer", card, {280, 280}, {0, 0});
  RectTransform& ring = engine::ui::CreateElement("Ring", timer, {280, 280});
  // Draw order makes the ring: the gold disc covers the rim but for a 12 unit edge, and the centre
  // disc covers the gold but for a band of (256 - 204) / 2 = 26. Only the gold disc is drained.
  Round("Rim", ring, 280, kInk);
  Image& left = Round("Left", ring, 256, kGold);
  left.SetType(Image::Type::Filled);
  left.SetFillMethod(Image::FillMethod::Radial360);
  left.SetFillOrigin(2);  // from the top
  left.SetFillAmount(1);
  Round("Centre", ring, 204, kCard);
  Label("Seconds", ring, {204, 110}, "+30", 84, kText);

  auto& animator = timer.GetGameObject().AddComponent<engine::Animator>(TimeOutTimerController());
  // Links the animated value to the image's fill. The handle lets the callback skip an image that
  // has gone.
  animator.BindFloat(TIME_OUT_FILL,
                     [drained = engine::Handle<Image>(left)](engine::GameObject&, float amount) {
                       if (Image* image = drained.Get()) image->SetFillAmount(amount);
                     });
  // Off at first, so that the drain does not begin by itself; TimeOutTimer receives the animator
  // to work with.
  animator.SetEnabled(false);
  auto& countdown = timer.GetGameObject().AddComponent<UI::TimeOutTimer>();
  engine::SetFields(countdown, {{"_animator", animator}});
  return countdown;
}

}  // namespace

UI::TimeOut& BuildTimeOutPanel(RectTransform& root, engine::CanvasGroup& gameUI) {
  RectTransform& offer = engine::ui::CreateElement("TimeOut", root, {0, 0});
  offer.Stretch();
  Image& fade = engine::ui::CreateImage("Fade", offer, {0, 0}, kClear);
  fade.GetRectTransform()->Stretch();
  fade.SetRaycastTarget(true);  // the level waits behind it

  // Starts above the screen: the lower edge is at 2000 - 550 = 1450, while half the layout's
  // height is 960.
  RectTransform& panel = engine::ui::CreateElement("Panel", offer, {900, 1100}, {0, 2000});
  Image& card = Panel("Card", panel, {900, 1100}, kCard, kGold, 70);
  card.SetRaycastTarget(false);
  RectTransform& cardRect = *card.GetRectTransform();
  Label("Title", cardRect, {820, 130}, "Time is up!", 96, kGold, "TIME_IS_UP")
      .GetRectTransform()
      ->SetAnchoredPosition({0, 420});
  engine::Text& share = Label("ProgressText", cardRect, {680, 70}, "", 44, kText);
  share.GetRectTransform()->SetAnchoredPosition({0, 330});
  Image& bar = BuildShareBar(cardRect);
  UI::TimeOutTimer& timer = BuildCountdown(cardRect);

  engine::Button& watch = FaceButton("RewardedButton", cardRect, {680, 160}, kGo, 80);
  RectTransform& watchRect = engine::ui::RectOf(watch.GetGameObject());
  watchRect.SetAnchoredPosition({0, -270});
  IconImage("Advert", watchRect, Art::Icon::Play, 100, {-250, 0});
  Label("Label", watchRect, {520, 120}, "+30 seconds", 68, kText, "PLUS_30_SECONDS")
      .GetRectTransform()
      ->SetAnchoredPosition({50, 0});

  // Two things come back: the group goes to TimeOut as "_noThanks", and the button is subscribed
  // to Close below.
  const NoThanks noThanks = BuildNoThanks(cardRect, {0, -430});

  auto& timeOut = offer.GetGameObject().AddComponent<UI::TimeOut>();
  engine::SetFields(timeOut, {{"_gameUI", gameUI},
                              {"_panel", panel},
                              {"_fade", fade},
                              {"_timer", timer},
                              {"_progressText", share},
                              {"_progressImage", bar},
                              {"_noThanks", *noThanks.group}});
  watch.OnClick.Subscribe(engine::Bound(timeOut, &UI::TimeOut::PlayRewarded));
  noThanks.button->OnClick.Subscribe(engine::Bound(timeOut, &UI::TimeOut::Close));
  offer.GetGameObject().SetActive(false);
  return timeOut;
}

}  // namespace Scenes::CityUi
