/*
 * A small state machine that goes from Idle to Loading, Ready, Showing and back to Idle. Update
 * drives the timed steps with one shared _timer, which holds the loading time or the watching time
 * depending on the state. Awake builds the panel once, hidden, and each advert reuses it. Both
 * ways out of Showing, the countdown and an early close, go through Finish, which starts the next
 * load before it reports the result.
 */
#include "game/core/services/demo_rewarded_ad_provider.h"

#include <cmath>
#include <string>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/ui_factory.h"
#include "game/core/localization/localization_error.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/services/rewarded_ad_service.h"

namespace Core::Services {

namespace {

// The panel's texts in the player's language; the English text when the table has none.
std::string Localized(const char* key, const char* english) {
  try {
    return Localization::LocalizationManager::GetLocalizedString(key);
  } catch (const Localization::LocalizationError&) {
    return english;
  }
}

// Replaces the first "{0}", three characters long: "Reward in {0}" with 5 becomes "Reward in 5". A
// pattern without the mark is returned unchanged.
std::string Format(std::string pattern, int value) {
  const auto at = pattern.find("{0}");
  if (at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
  return pattern;
}

}  // namespace

void DemoRewardedAdProvider::Awake() {
  BuildPanel();
  RewardedAdService::SetProvider(this);
  Load();
}

void DemoRewardedAdProvider::OnDestroy() {
  // Unregistered before the advert is ended, so the service no longer points here when onClosed
  // runs.
  RewardedAdService::RemoveProvider(this);
  if (IsShowing()) Finish(false);
}

void DemoRewardedAdProvider::Load() {
  // Requests in any other state are ignored, so repeated calls neither restart the loading time
  // nor disturb an advert on screen.
  if (_state != State::Idle) return;
  _state = State::Loading;
  _timer = LOAD_SECONDS;
}

bool DemoRewardedAdProvider::Show(std::function<void(bool)> onClosed) {
  if (!IsReady() || !_panel) return false;
  _state = State::Showing;
  _timer = WATCH_SECONDS;
  _onClosed = std::move(onClosed);
  // No countdown value equals -1, so the refresh below writes the text anew and the panel never
  // opens with the previous advert's last number.
  _shownSeconds = -1;
  RefreshCountdown();
  _panel->SetActive(true);
  return true;
}

void DemoRewardedAdProvider::Close() {
  if (IsShowing()) Finish(false);
}

void DemoRewardedAdProvider::Update() {
  if (_state != State::Loading && _state != State::Showing) return;
  _timer -= GetTime().UnscaledDeltaTime();
  if (_state == State::Loading) {
    if (_timer <= 0) _state = State::Ready;
    return;
  }
  if (_timer <= 0) {
    Finish(true);
    // Finish has already put the loading time into _timer, so going on to the refresh would show
    // that as the countdown.
    return;
  }
  RefreshCountdown();
}

void DemoRewardedAdProvider::Finish(bool earned) {
  if (engine::GameObject* panel = _panel.Get()) panel->SetActive(false);
  // Load acts only from Idle, so the state has to be set back before it is called.
  _state = State::Idle;
  _timer = 0;
  Load();
  // Taken out first: the reward may show the next advert.
  auto onClosed = std::move(_onClosed);
  _onClosed = nullptr;
  if (onClosed) onClosed(earned);
}

void DemoRewardedAdProvider::RefreshCountdown() {
  // Rounded up, so 4.2 seconds left reads 5 and the text stays at 1 until the time runs out. The
  // text is looked up and set only when this whole number changes, not every frame.
  const int seconds = static_cast<int>(std::ceil(_timer));
  if (seconds == _shownSeconds) return;
  _shownSeconds = seconds;
  if (engine::Text* text = _countdownText.Get())
    text->SetText(Format(Localized("ADVERT_REWARD_IN", "Reward in {0}"), seconds));
}

void DemoRewardedAdProvider::BuildPanel() {
  using namespace engine;
  Canvas& canvas = ui::CreateCanvas(GetGameObject().GetScene(), "AdvertPanel");
  canvas.SetSortingOrder(PANEL_SORTING_ORDER);
  // Parented to the provider's own object, so the panel lives and goes with it.
  canvas.GetTransform().SetParent(&GetTransform(), false);
  RectTransform& root = ui::RectOf(canvas.GetGameObject());

  // Covers the whole screen and takes every tap, so nothing behind it is touched.
  Image& background = ui::CreateImage("Background", root, {0, 0}, Color(0.06f, 0.05f, 0.1f, 0.97f));
  background.GetRectTransform()->Stretch();

  Text& title = ui::CreateText("Title", root, {900, 160}, Localized("ADVERT_TITLE", "Advert"), 96);
  title.GetRectTransform()->SetAnchoredPosition({0, 520});
  title.SetColor(Color::White());
  Text& message = ui::CreateText("Message", root, {900, 300},
                                 Localized("ADVERT_MESSAGE", "Thank you for playing Vexmoor!"), 56);
  message.GetRectTransform()->SetAnchoredPosition({0, 160});
  message.SetColor(Color(0.85f, 0.85f, 0.95f, 1));
  Text& countdown = ui::CreateText("Countdown", root, {900, 140}, "", 72);
  countdown.GetRectTransform()->SetAnchoredPosition({0, -260});
  countdown.SetColor(Color::Yellow());
  _countdownText = &countdown;

  Button& close = ui::CreateButton("Close", root, {150, 150}, "X", Color(0.9f, 0.9f, 0.9f, 1));
  RectTransform& closeRect = *close.GetGameObject().GetComponent<RectTransform>();
  // Both anchors at (1, 1) tie the button to one corner of the panel, so its inward offset of 110
  // units holds at any screen size.
  closeRect.SetAnchors({1, 1}, {1, 1});
  closeRect.SetAnchoredPosition({-110, -110});
  close.OnClick.Subscribe(engine::Bound(*this, &DemoRewardedAdProvider::Close));
  _closeButton = &close;

  _panel = &canvas.GetGameObject();
  canvas.GetGameObject().SetActive(false);
}

engine::GameObject* DemoRewardedAdProvider::Panel() const { return _panel.Get(); }
engine::Button* DemoRewardedAdProvider::CloseButton() const { return _closeButton.Get(); }
engine::Text* DemoRewardedAdProvider::CountdownText() const { return _countdownText.Get(); }

}  // namespace Core::Services
