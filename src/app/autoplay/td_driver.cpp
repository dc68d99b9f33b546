/*
 * Plays a tower defence level by running the monster at the nearest living enemy. Tick calls Begin
 * until the level has started; from then on Watch reports the waves and notices the end, and Steer
 * runs only while the level is neither over nor paused and no hint is up. After the end
 * LeaveResult taps the result screen's button and sets next_, which stops further input.
 */
#include "app/autoplay/td_driver.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/autoplay/progress_log.h"
#include "app/autoplay/steering.h"
#include "app/autoplay/taps.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/city/player/base_character.h"
#include "game/progress/wallet.h"
#include "game/tower_defence/enemies/enemy.h"
#include "game/tower_defence/level_manager.h"
#include "game/tower_defence/tower.h"
#include "scenes/td_ui/td_interface_prefab.h"

namespace app::autoplay {

namespace {

namespace ui = Scenes::TdInterface;

// Inside this distance (beyond the monster's size) the bot runs straight at its target.
constexpr float kStraightReach = 1.5f;
// Nearer than this many times its size the monster touches what it goes for.
constexpr float kContactReach = 0.9f;

engine::GameObject* Child(engine::GameObject* parent, const char* path) {
  engine::Transform* child = parent ? parent->GetTransform().Find(path) : nullptr;
  return child ? &child->GetGameObject() : nullptr;
}

// The first shown button under `screen` whose name, or its holder's, has `word` in it.
engine::GameObject* ButtonNamed(engine::GameObject* screen, const char* word) {
  if (!screen) return nullptr;
  for (engine::Button* button : screen->GetComponentsInChildren<engine::Button>()) {
    engine::GameObject& object = button->GetGameObject();
    const engine::Transform* holder = object.GetTransform().Parent();
    if (Shown(&object) &&
        (object.Name().find(word) != std::string::npos ||
         (holder && holder->GetGameObject().Name().find(word) != std::string::npos)))
      return &object;
  }
  return nullptr;
}

std::string Whole(float value) {
  // Rounded up, so a tower with 0.2 hp left is told as 1 and not as 0.
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(std::ceil(value)));
  return text;
}

}  // namespace

void TDDriver::Tick(BotContext& bot) {
  if (!begun_) {
    Begin(bot);
    return;
  }
  const double now = bot.world.GetTime().UnscaledTime();
  Watch(bot);
  if (!next_.empty()) return;
  if (ended_) {
    SetStick(bot, {0, 0});
    LeaveResult(bot, now);
    return;
  }
  // The stick keeps its last direction until told otherwise, so it is let go here and not merely
  // left alone.
  if (TD::LevelManager::IsPaused()) return SetStick(bot, {0, 0});
  if (engine::GameObject* hint = hint_.Get(); Shown(hint)) {
    // The pause starts only after a queued tap; while the button cannot be reached it is tried on
    // each frame. Nothing is steered until the hint is gone.
    if (now >= nextActionAt_ && TapElement(bot, Child(hint, "Card/SkipButton"), "the hint away"))
      nextActionAt_ = now + ACTION_PAUSE;
    return;
  }
  if (now >= nextPlanAt_) {
    nextPlanAt_ = now + PLAN_TIME;
    Steer(bot);
  }
}

void TDDriver::Begin(BotContext& bot) {
  auto* manager = bot.world.FindObjectOfType<TD::LevelManager>();
  auto* monster = bot.world.FindObjectOfType<Game::Player::BaseCharacter>();
  auto* tower = bot.world.FindObjectOfType<TD::Tower>();
  // Until all three objects are there and the level has started, begun_ stays false and the next
  // Tick tries again.
  if (!manager || !monster || !tower || !manager->HasStarted()) return;
  begun_ = true;
  manager_ = manager;
  monster_ = monster;
  tower_ = tower;
  engine::GameObject* screens = bot.world.Find("Interface");
  hint_ = Child(screens, ui::TUTORIAL_HINT);
  winScreen_ = Child(screens, ui::WIN_SCREEN);
  failScreen_ = Child(screens, ui::FAIL_SCREEN);
  // The base for the coins told at the end of the level.
  walletAtStart_ = Wallet::Money();
  char size[32];
  std::snprintf(size, sizeof size, "%.2f", static_cast<double>(monster->Size()));
  bot.log.Line("level: Level_TD starts: " + std::to_string(manager->SpawnPoints().size()) +
               " spawn points, the tower at " + Whole(tower->Hp()) + " hp, the monster at size " +
               size + (Shown(hint_.Get()) ? ", the hint up" : ""));
}

void TDDriver::Watch(BotContext& bot) {
  TD::LevelManager* manager = manager_.Get();
  TD::Tower* tower = tower_.Get();
  // Waves are counted from zero and told from one: a CurrentWave() of 2 is logged as wave 3. Only
  // a rise is told, so each value is logged once.
  if (manager && manager->CurrentWave() > wave_) {
    wave_ = manager->CurrentWave();
    bot.log.Line("wave " + std::to_string(wave_ + 1) + " comes; the tower at " +
                 (tower ? Whole(tower->Hp()) : "?") + " hp");
  }
  if (!ended_ && TD::LevelManager::IsFinished()) {
    ended_ = true;
    // Settled once, on the first frame that finds the level finished; a tower that no longer
    // exists counts as lost.
    won_ = tower && !tower->IsDead();
  }
}

// Towards the nearest attacker alive, as a player goes for what is nearest his tower's danger.
void TDDriver::Steer(BotContext& bot) {
  Game::Player::BaseCharacter* monster = monster_.Get();
  if (!monster || monster->IsStopped()) return SetStick(bot, {0, 0});
  const engine::Vector3 at = monster->GetTransform().Position();
  const TD::Enemies::Enemy* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const TD::Enemies::Enemy* enemy : bot.world.FindObjectsOfType<TD::Enemies::Enemy>()) {
    // Dead enemies can still be in the scene, and running at one would keep the monster from the
    // living.
    if (enemy->IsDead() || !enemy->GetGameObject().ActiveInHierarchy()) continue;
    const float d = FlatDistance(at, enemy->GetTransform().Position());
    if (d < best) best = d, nearest = enemy;
  }
  if (!nearest) return SetStick(bot, {0, 0});
  // The straight run grows with the monster: at size 2 it begins 3.5 from the enemy.
  const engine::Vector2 way = WayAlongMesh(bot.world, at, nearest->GetTransform().Position(),
                                           monster->Size() + kStraightReach);
  // A blow lands when the body meets the attacker: pressed against a tough one, the bot steps
  // back now and then to strike again.
  const double now = bot.world.GetTime().UnscaledTime();
  // At size 2 contact means a distance of 1.8 or less. Contact that lasts longer than BUMP_TIME
  // sets the back-off and clears the start, so the next contact is timed afresh. Steer runs once a
  // PLAN_TIME, so both times are kept only to that step.
  if (best > monster->Size() * kContactReach) {
    touchingSince_ = -1;
  } else if (touchingSince_ < 0) {
    touchingSince_ = now;
  } else if (now - touchingSince_ > BUMP_TIME) {
    touchingSince_ = -1;
    backOffUntil_ = now + BACK_OFF_TIME;
  }
  // Reads backOffUntil_ after it may have been set above, so the step back begins in the same
  // call.
  SetStick(bot, now < backOffUntil_ ? -way : way);
}

void TDDriver::SetStick(BotContext& bot, const engine::Vector2& direction) {
  autoplay::SetStick(bot, stick_, direction);
}

// The win screen's continue button, or the fail screen's refusal of the retry.
void TDDriver::LeaveResult(BotContext& bot, double now) {
  engine::GameObject* screen = (won_ ? winScreen_ : failScreen_).Get();
  if (!Shown(screen)) return;
  // The look is timed from the first frame the screen is shown, not from the end of the level, as
  // the screen may come up later.
  if (resultShownAt_ < 0) resultShownAt_ = now;
  if (now - resultShownAt_ < LOOK_TIME || now < nextActionAt_) return;
  // On a lost level a "Continue" button is preferred, and "NoThanks" is the fallback. With neither
  // shown the button is null, TapElement refuses it and the next frame looks again.
  engine::GameObject* button = won_ ? ButtonNamed(screen, "Next") : ButtonNamed(screen, "Continue");
  if (!button && !won_) button = ButtonNamed(screen, "NoThanks");
  // Read before the tap: the win has credited everything by now; a refusal costs on the tap.
  const int coins = Wallet::Money() - walletAtStart_;
  if (!TapElement(bot, button, won_ ? "Continue" : "No, thanks")) return;
  nextActionAt_ = now + ACTION_PAUSE;
  const TD::Tower* tower = tower_.Get();
  bot.log.Line(std::string("level end: Level_TD ") + (won_ ? "won" : "lost") + " in wave " +
               std::to_string(wave_ + 1) + ", the tower at " + (tower ? Whole(tower->Hp()) : "?") +
               " hp, coins +" + std::to_string(coins));
  // Set only after the tap was queued; from now on Tick returns right after Watch, so the result
  // is told and left once.
  next_ = TD::LevelManager::LABARATORY_SCENE;
}

}  // namespace app::autoplay
