#pragma once
// The laboratory: the bot reads the machine's monitor, the tutorial's fingers, the new-ingredient
// panel and the monster banner off the scene and plays as a player would. While a finger shows it
// taps what the finger points at (the first mix: fangs, fire, then MIX); otherwise it picks two
// ingredients on the belt that make a monster (one it has not made yet when it can), taps them in
// and presses MIX. Before it mixes, a monster it has enough cards and gold for is upgraded in the
// collection (one upgrade a visit, the monster of the highest level first), as a player spends
// what the levels paid. Every tap is checked against what the input layer would hit at that point,
// so the bot never taps through a panel or a blocker.

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "app/autoplay/scene_driver.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace Labaratory::MainComputer {
class Ingradient;
}

class MonsterInfo;

namespace app::autoplay {

class LaboratoryDriver : public SceneDriver {
 public:
  // A slot move takes 0.7 s; the bot acts no faster than a quick player.
  static constexpr float ACTION_PAUSE = 0.6f;
  // How long it looks at a new ingredient before tapping the panel away.
  static constexpr float PRESENTATION_LOOK = 1.5f;
  // How long it waits for the upgrade tutorial to offer something to tap before it gives up, and
  // how long it watches a card's upgrade.
  static constexpr float UPGRADE_WAIT = 10.0f;
  static constexpr float UPGRADE_LOOK = 2.0f;

  explicit LaboratoryDriver(std::uint64_t seed) : random_(seed) {}

  void Tick(BotContext& bot) override;
  std::string HandedOverTo() const override { return next_; }
  std::string Blocked() const override { return blocked_; }

 private:
  void Report(BotContext& bot);
  void Act(BotContext& bot);
  bool FollowFinger(BotContext& bot);
  bool PlayPair(BotContext& bot);
  bool GoUpgrade(BotContext& bot, double now);
  // An opened monster whose next level the player has the cards and the gold for, or nullptr.
  static const ::MonsterInfo* AffordableUpgrade();
  bool TapNamed(BotContext& bot, const engine::GameObject& panel, const char* name,
                const std::string& what);
  void ChoosePair(BotContext& bot);
  bool TapIngradient(BotContext& bot, Labaratory::MainComputer::Ingradient& ingradient);
  bool TapButton(BotContext& bot, const char* name);
  // The ingredient or control a visible tutorial finger points at: "fangs", "MixButton", or "".
  std::string FingerTarget(BotContext& bot) const;

  std::string monitor_;
  std::string finger_;
  std::string presented_;
  double presentedAt_ = 0;
  std::string summoned_;
  std::string next_;
  std::array<std::string, 2> pair_;
  double nextActionAt_ = 0;
  std::mt19937_64 random_;
  // The visit began with the upgrade tutorial waiting: the belt answers no tap until the player
  // has upgraded a monster in the collection.
  bool visitStarted_ = false;
  bool upgradeFirst_ = false;
  // The monster this visit upgrades for gold (not the tutorial's free upgrade), until it is done.
  const ::MonsterInfo* upgradeFor_ = nullptr;
  double upgradeAskedAt_ = -1;  // when UPGRADE was tapped
  double stuckSince_ = -1;
  bool sentToCollection_ = false;
  std::string blocked_;
};

}  // namespace app::autoplay
