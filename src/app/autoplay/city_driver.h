#pragma once
// A city level: the bot taps the start overlay away and steers the monster with the stick of the
// scripted input alone, the way a thumb would. It reads the level to decide where to go (the
// crowds, the gold stickmen, the pick-ups and the objects the monster is big enough to break, as
// a player sees them) and moves nothing itself. Every PLAN_TIME it weighs what it could reach,
// each target by its worth over its distance with a little seeded jitter so that seeds play
// differently, sticks with the chosen one unless another is clearly better, and follows the
// navigation mesh's path to it; a target it cannot get nearer to for STUCK_TIME is left alone
// for a while.
//
// It watches the level and reports: the start with the city's size and what is in it, each SWAT
// wave, each gold stickman caught, the extra-time offer (watched the first time, then refused)
// and the end with the share reached, the coins the run paid and the level's stars. Then it takes
// a card of the strongbox when a win offers one and leaves the result panel by its continue
// button, back to the laboratory.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/scene_driver.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Game {
class GoldSpawnPoint;
class Timer;
}  // namespace Game

namespace Game::DestroyableObjects {
class DestroyableObject;
}

namespace Game::Player {
class BaseCharacter;
}

namespace Game::Stickmens {
class Group;
}

namespace Game::SWAT {
class SWATSpawner;
}

namespace app::autoplay {

class CityDriver : public SceneDriver {
 public:
  // Seconds between two choices of where to go.
  static constexpr float PLAN_TIME = 0.25f;
  // Steering that moved the monster less than STUCK_DISTANCE in STUCK_TIME gives the target up
  // for AVOID_TIME.
  static constexpr float STUCK_TIME = 1.5f;
  static constexpr float STUCK_DISTANCE = 0.4f;
  static constexpr float AVOID_TIME = 5.0f;
  // A new target must be worth this many times the current one to take its place.
  static constexpr float SWITCH_MARGIN = 1.5f;
  // How long the bot looks at the result panel before it goes on; taps no faster than this.
  static constexpr float RESULT_LOOK = 1.0f;
  static constexpr float ACTION_PAUSE = 0.6f;

  CityDriver(std::uint64_t seed, std::string scene);

  void Tick(BotContext& bot) override;
  std::string HandedOverTo() const override { return next_; }
  bool FinishedLevel() const override { return !next_.empty(); }

 private:
  struct Target {
    engine::Handle<engine::GameObject> object;
    float worth = 0;
  };
  struct Avoided {
    engine::Handle<engine::GameObject> object;
    double until = 0;
  };

  void Begin(BotContext& bot);
  void Announce(BotContext& bot);
  void Watch(BotContext& bot);
  void Steer(BotContext& bot, double now);
  void Plan(BotContext& bot, double now);
  void ChooseTarget(BotContext& bot, double now, const engine::Vector3& from);
  engine::Vector2 WayTo(BotContext& bot, const engine::Vector3& from,
                        const engine::Vector3& to) const;
  void SetStick(BotContext& bot, const engine::Vector2& direction);
  void AnswerTimeOut(BotContext& bot, double now);
  void LeaveResult(BotContext& bot, double now);
  bool TakeBonusCard(BotContext& bot);
  bool IsAvoided(const engine::GameObject& object, double now) const;
  bool CanBreak(const Game::DestroyableObjects::DestroyableObject& object, float size) const;

  std::string scene_;
  std::mt19937_64 random_;
  bool begun_ = false;
  // The start's line, told on the frame after the level began: before and after the number of
  // gold stickmen kept.
  std::string startHead_;
  std::string startTail_;
  bool started_ = false;  // the countdown has begun
  double nextTapAt_ = 0;
  double nextPlanAt_ = 0;
  double nextActionAt_ = 0;

  // What the level holds, gathered when it starts; each entry reads empty once it is gone.
  engine::Handle<Game::Player::BaseCharacter> monster_;
  engine::Handle<Game::Timer> timer_;
  std::vector<engine::Handle<Game::Stickmens::Group>> crowds_;
  std::vector<engine::Handle<Game::DestroyableObjects::DestroyableObject>> breakables_;
  std::vector<engine::Handle<Game::GoldSpawnPoint>> gold_;
  std::vector<engine::Handle<engine::GameObject>> pickups_;
  engine::Handle<engine::GameObject> targetsHint_;
  engine::Handle<engine::GameObject> timeOut_;
  engine::Handle<engine::GameObject> winPanel_;
  engine::Handle<engine::GameObject> failPanel_;
  bool meleeModel_ = false;
  bool fireModel_ = false;

  Target target_;
  std::vector<Avoided> avoided_;
  engine::Vector2 stick_{0};
  engine::Vector3 stuckFrom_{0};
  double stuckSince_ = 0;

  engine::Handle<Game::SWAT::SWATSpawner> swat_;
  int waves_ = 0;
  int goldCaught_ = 0;
  int offers_ = 0;
  bool offerShown_ = false;
  bool offerAnswered_ = false;
  int walletAtStart_ = 0;

  bool ended_ = false;
  bool won_ = false;
  int sharePercent_ = 0;
  double resultShownAt_ = -1;
  std::string next_;
};

}  // namespace app::autoplay
