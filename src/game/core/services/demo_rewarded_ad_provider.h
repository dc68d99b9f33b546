#pragma once
// The game's own rewarded advert, for builds without an advert network (the desktop game). It
// "loads" for LOAD_SECONDS, then is ready. Showing it covers the screen with an advert panel that
// counts WATCH_SECONDS down and has a close control: the reward is earned only when the countdown
// runs out (the panel then closes by itself); closing it earlier earns nothing. Either way the
// next advert starts loading. All timing is real time, so slow motion or a paused game does not
// stretch it.

#include <functional>

#include "engine/core/component.h"
#include "game/core/services/rewarded_ad_provider.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Core::Services {

class DemoRewardedAdProvider : public engine::Component, public RewardedAdProvider {
 public:
  static constexpr float LOAD_SECONDS = 1.5f;
  static constexpr float WATCH_SECONDS = 5.0f;
  // Above every canvas of the scenes.
  static constexpr int PANEL_SORTING_ORDER = 1000;

  DemoRewardedAdProvider() = default;
  DemoRewardedAdProvider(const DemoRewardedAdProvider&) = delete;

  bool IsReady() const override { return _state == State::Ready; }
  void Load() override;
  bool Show(std::function<void(bool earned)> onClosed) override;
  // The panel's close control: ends the advert early, without the reward.
  void Close();

  bool IsShowing() const { return _state == State::Showing; }
  bool IsLoading() const { return _state == State::Loading; }
  // Seconds of the countdown still to watch.
  float RemainingSeconds() const { return IsShowing() ? _timer : 0.0f; }
  engine::GameObject* Panel() const;
  engine::Button* CloseButton() const;
  engine::Text* CountdownText() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class State { Idle, Loading, Ready, Showing };

  void BuildPanel();
  void Finish(bool earned);
  void RefreshCountdown();

  State _state = State::Idle;
  float _timer = 0;
  int _shownSeconds = -1;
  std::function<void(bool)> _onClosed;
  engine::Handle<engine::GameObject> _panel;
  engine::Handle<engine::Text> _countdownText;
  engine::Handle<engine::Button> _closeButton;
};

}  // namespace Core::Services
