#pragma once
// The doubled-gold offer of the result screens. Disarmed until Show; a tap shows a rewarded
// advert (when one is ready), and an earned reward disarms the button again, records the advert
// event "2X coins RV" and runs the reward. The scene binds PlayRewarded and Cancel to its buttons.

#include <functional>

#include "engine/core/component.h"

namespace UI {

class RewardedButton : public engine::Component {
 public:
  static constexpr const char* PLACEMENT = "2X coins RV";

  void Show(std::function<void()> onRewarded, std::function<void()> onCanceled);
  void PlayRewarded();
  void Cancel();

  bool IsShowedRewarded() const { return _isShowedRewarded; }

 private:
  void OnRewarded();

  std::function<void()> _onRewarded;
  std::function<void()> _onCanceled;
  bool _isShowedRewarded = true;
};

}  // namespace UI
