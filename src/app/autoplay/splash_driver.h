#pragma once
// The splash: the bot watches the intro to its end; it skips nothing.

#include "app/autoplay/scene_driver.h"

namespace app::autoplay {

class SplashDriver : public SceneDriver {
 public:
  void Tick(BotContext& bot) override;
  std::string HandedOverTo() const override;

 private:
  bool seen_ = false;
  bool swung_ = false;
  bool left_ = false;
};

}  // namespace app::autoplay
