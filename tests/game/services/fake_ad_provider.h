#pragma once
// An advert source for tests: ready when told, and closed by the test with or without the reward.

#include <functional>

#include "game/core/services/rewarded_ad_provider.h"

class FakeAdProvider : public Core::Services::RewardedAdProvider {
 public:
  bool IsReady() const override { return ready; }
  void Load() override { ++loads; }
  bool Show(std::function<void(bool)> onClosed) override {
    if (!ready) return false;
    ready = false;
    ++shows;
    if (failToDisplay) return false;
    closeShown = std::move(onClosed);
    return true;
  }
  // Closes the advert on screen.
  void Close(bool earned) {
    auto close = std::move(closeShown);
    closeShown = nullptr;
    if (close) close(earned);
  }

  bool ready = false;
  bool failToDisplay = false;
  int loads = 0;
  int shows = 0;
  std::function<void(bool)> closeShown;
};
