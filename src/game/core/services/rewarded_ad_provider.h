#pragma once
// What the rewarded-ad service needs from a source of adverts. Everything runs on the main thread.

#include <functional>

namespace Core::Services {

class RewardedAdProvider {
 public:
  virtual ~RewardedAdProvider() = default;

  // An advert is loaded and can be shown now.
  virtual bool IsReady() const = 0;
  // Starts loading an advert unless one is loaded or loading.
  virtual void Load() = 0;
  // Shows the loaded advert. True when it is on screen; onClosed then runs exactly once, later,
  // with whether the reward was earned (the advert was watched to its end).
  virtual bool Show(std::function<void(bool earned)> onClosed) = 0;
};

}  // namespace Core::Services
