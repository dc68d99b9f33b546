#pragma once
// The tower-defence level: the bot dismisses the first-time hint (which starts the first wave)
// and steers the monster with the stick of the scripted input alone, every PLAN_TIME towards the
// nearest attacker alive, along the walkable mesh's path, stepping back now and then to strike
// again. It reports the level's start, each wave
// as it comes and the end with the result, the tower's hit points and the coins the run paid,
// and then leaves the win or fail screen by its continue (or refuse) button, back to the
// laboratory.

#include <string>

#include "app/autoplay/scene_driver.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Game::Player {
class BaseCharacter;
}

namespace TD {
class LevelManager;
class Tower;
}  // namespace TD

namespace app::autoplay {

class TDDriver : public SceneDriver {
 public:
  static constexpr float PLAN_TIME = 0.25f;
  // How long the bot looks at a hint or a result screen before it taps; taps no faster than this.
  static constexpr float LOOK_TIME = 1.0f;
  static constexpr float ACTION_PAUSE = 0.6f;
  // Pressed against an attacker for BUMP_TIME, the monster backs off for BACK_OFF_TIME and goes in
  // again: every touch is a blow.
  static constexpr float BUMP_TIME = 0.5f;
  static constexpr float BACK_OFF_TIME = 0.3f;

  void Tick(BotContext& bot) override;
  std::string HandedOverTo() const override { return next_; }
  bool FinishedLevel() const override { return !next_.empty(); }

 private:
  void Begin(BotContext& bot);
  void Watch(BotContext& bot);
  void Steer(BotContext& bot);
  void SetStick(BotContext& bot, const engine::Vector2& direction);
  void LeaveResult(BotContext& bot, double now);

  bool begun_ = false;
  engine::Handle<TD::LevelManager> manager_;
  engine::Handle<TD::Tower> tower_;
  engine::Handle<Game::Player::BaseCharacter> monster_;
  engine::Handle<engine::GameObject> hint_;
  engine::Handle<engine::GameObject> winScreen_;
  engine::Handle<engine::GameObject> failScreen_;
  int walletAtStart_ = 0;
  int wave_ = -1;
  double nextPlanAt_ = 0;
  double nextActionAt_ = 0;
  double resultShownAt_ = -1;
  double touchingSince_ = -1;
  double backOffUntil_ = 0;
  engine::Vector2 stick_{0};
  bool ended_ = false;
  bool won_ = false;
  std::string next_;
};

}  // namespace app::autoplay
