#include "app/autoplay/city_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/autoplay/progress_log.h"
#include "app/autoplay/steering.h"
#include "app/autoplay/taps.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/city/attacks/fire_attack.h"
#include "game/city/crowds/group.h"
#include "game/city/destructibles/destroyable_object.h"
#include "game/city/level/level_actors.h"
#include "game/city/level/level_manager.h"
#include "game/city/level/timer.h"
#include "game/city/player/base_character.h"
#include "game/city/player/boosters_controller.h"
#include "game/city/swat/swat_spawner.h"
#include "game/core/save/save_manager.h"
#include "game/progress/td_info.h"
#include "game/progress/wallet.h"
#include "game/ui/progress_bar.h"
#include "game/ui/safe_rewarded.h"
#include "scenes/city/city_layout.h"

namespace app::autoplay {

using Game::LevelManager;
using Game::DestroyableObjects::DestroyableObject;
using Game::Player::BoostersController;

namespace {

constexpr const char* kInterface = "[LevelInterface]";
constexpr const char* kTargetsHint = "TargetsHint";
constexpr const char* kHintStart = "Card/StartButton";
constexpr const char* kTimeOut = "TimeOut";
constexpr const char* kWatch = "Panel/Card/RewardedButton";
constexpr const char* kRefuse = "Panel/Card/NoThanks/Button";
constexpr const char* kWinPanel = "WinPanel";
constexpr const char* kFailPanel = "FailPanel";
constexpr const char* kWinNext = "Card/NextButton";
constexpr const char* kFailNext = "Card/Buttons/NextButton";
constexpr const char* kTakeSign = "TakeButton";

// What each kind of target is worth to the bot: a stickman and a countable building move the
// share one element each; a gold stickman pays a chest; a pick-up makes the rest quicker; the
// props and cars that do not count pay only coins.
constexpr float kStickmanWorth = 1.0f;
constexpr float kBuildingWorth = 1.0f;
constexpr float kPropWorth = 0.2f;
constexpr float kGoldWorth = 6.0f;
constexpr float kGrowWorth = 4.0f;
constexpr float kSpeedWorth = 2.5f;
// Added to every distance, so that the nearest target does not win by being under the monster.
constexpr float kNearBias = 3.0f;
constexpr float kJitter = 0.15f;
// Inside this distance (beyond the monster's size) the bot runs straight at its target.
constexpr float kStraightReach = 1.5f;

int Percent(float share) { return static_cast<int>(std::floor(share * 100.0f + 1e-4f)); }

engine::GameObject* Child(engine::GameObject* parent, const char* path) {
  engine::Transform* child = parent ? parent->GetTransform().Find(path) : nullptr;
  return child ? &child->GetGameObject() : nullptr;
}

std::string Percents(float share) { return std::to_string(Percent(share)) + " %"; }

std::string Decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

CityDriver::CityDriver(std::uint64_t seed, std::string scene)
    : scene_(std::move(scene)), random_(seed ^ std::hash<std::string>{}(scene_)) {}

void CityDriver::Tick(BotContext& bot) {
  if (!begun_) {
    Begin(bot);
    return;
  }
  if (!startHead_.empty()) Announce(bot);
  const double now = bot.world.GetTime().UnscaledTime();
  Watch(bot);
  if (!next_.empty()) return;
  if (ended_) {
    SetStick(bot, {0, 0});
    LeaveResult(bot, now);
    return;
  }
  if (LevelManager::IsPaused()) {
    SetStick(bot, {0, 0});
    AnswerTimeOut(bot, now);
    return;
  }
  offerShown_ = false;
  Game::Timer* timer = timer_.Get();
  if (!started_ && timer && timer->IsActive()) started_ = true;
  if (!started_) {
    // The first level's hint of what to destroy waits for its button; the start overlay goes at
    // the player's tap.
    if (now >= nextTapAt_) {
      engine::GameObject* hint = targetsHint_.Get();
      if (Shown(hint)) {
        TapElement(bot, Child(hint, kHintStart), "Tap to start");
      } else if (engine::Camera* camera = engine::Camera::Main()) {
        const engine::Rect screen = camera->PixelRect();
        bot.input.Tap({screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f});
      }
      nextTapAt_ = now + ACTION_PAUSE * 3;
    }
    return;
  }
  Steer(bot, now);
}

// Gathers what the level holds once its actors have started, and reports the level's start.
void CityDriver::Begin(BotContext& bot) {
  auto* manager = bot.world.FindObjectOfType<LevelManager>();
  auto* monster = bot.world.FindObjectOfType<Game::Player::BaseCharacter>();
  UI::ProgressBar* bar = UI::ProgressBar::Current();
  if (!manager || !monster || !bar || !manager->HasStarted()) return;
  begun_ = true;
  monster_ = monster;
  timer_ = bot.world.FindObjectOfType<Game::Timer>();
  int stickmen = 0;
  for (auto* group : bot.world.FindObjectsOfType<Game::Stickmens::Group>()) {
    crowds_.emplace_back(group);
    stickmen += group->CountOfStickmens();
  }
  const float size = monster->Size();
  if (auto* model = monster->MonsterInfo()) {
    meleeModel_ = static_cast<bool>(model->normalAttackController);
    fireModel_ =
        model->GetGameObject().GetComponentInChildren<Game::Player::MonsterAttacks::FireAttack>() !=
        nullptr;
  }
  int counted = 0, breakable = 0;
  for (auto* object : bot.world.FindObjectsOfType<DestroyableObject>()) {
    if (!object->IsCrashableObject() && !object->IsBurningObject()) continue;
    breakables_.emplace_back(object);
    counted += object->IsPercentElement();
    breakable += object->IsPercentElement() && CanBreak(*object, size);
  }
  for (auto* spawn : bot.world.FindObjectsOfType<Game::GoldSpawnPoint>()) gold_.emplace_back(spawn);
  for (auto* trigger : bot.world.FindObjectsOfType<engine::SphereCollider>()) {
    engine::GameObject& object = trigger->GetGameObject();
    if (object.CompareTag(BoostersController::GROW_BOOSTER_TAG) ||
        object.CompareTag(BoostersController::SPEED_BOOSTER_TAG))
      pickups_.emplace_back(&object);
  }
  engine::GameObject* panels = bot.world.Find(kInterface);
  targetsHint_ = Child(panels, kTargetsHint);
  timeOut_ = Child(panels, kTimeOut);
  winPanel_ = Child(panels, kWinPanel);
  failPanel_ = Child(panels, kFailPanel);
  walletAtStart_ = Wallet::Money();
  swat_ = bot.world.FindObjectOfType<Game::SWAT::SWATSpawner>();

  std::string layout = "city";
  if (auto* city = bot.world.FindObjectOfType<Scenes::City::CityLayout>()) {
    const engine::Vector2 extent = city->Bounds().Size();
    char text[96];
    std::snprintf(text, sizeof text, " %d x %d blocks, %.0f x %.0f m", city->Grid().columns,
                  city->Grid().rows, extent.x, extent.y);
    layout += text;
  }
  startHead_ = "level: " + scene_ + " starts: " + layout + ", " + std::to_string(crowds_.size()) +
               " crowds of " + std::to_string(stickmen) + " stickmen, " +
               std::to_string(breakable) + " of " + std::to_string(counted) +
               " buildings breakable at size " + Decimal(size) + ", ";
  startTail_ = " gold stickmen, " + std::to_string(pickups_.size()) + " pick-ups; wins at " +
               Percents(LevelManager::ProgressForComplete()) + ", chest at " +
               Percents(LevelManager::ProgresForChest());
}

// The level's start, told once the gold spawn points the level did not keep have gone.
void CityDriver::Announce(BotContext& bot) {
  const auto gold =
      std::count_if(gold_.begin(), gold_.end(),
                    [](const engine::Handle<Game::GoldSpawnPoint>& h) { return !!h; });
  bot.log.Line(startHead_ + std::to_string(gold) + startTail_);
  startHead_.clear();
}

// The level's events as they happen.
void CityDriver::Watch(BotContext& bot) {
  UI::ProgressBar* bar = UI::ProgressBar::Current();
  const float share = bar ? bar->Progress() : 0.0f;
  if (const Game::SWAT::SWATSpawner* swat = swat_.Get())
    while (waves_ < swat->Wave())
      bot.log.Line("wave " + std::to_string(++waves_) + ": SWAT units are on their way at " +
                   Percents(share));
  const int gold = UI::ProgressBar::GetCounterCount(UI::ProgressBar::GOLD_STICKMENS);
  if (gold > goldCaught_) {
    goldCaught_ = gold;
    bot.log.Line("gold stickman " + std::to_string(gold) + " caught at " + Percents(share));
  }
  if (!ended_ && LevelManager::IsFinished()) {
    ended_ = true;
    sharePercent_ = Percent(share);
    won_ = share >= LevelManager::ProgressForComplete();
  }
}

void CityDriver::Steer(BotContext& bot, double now) {
  Game::Player::BaseCharacter* monster = monster_.Get();
  if (!monster || monster->IsStopped()) return SetStick(bot, {0, 0});
  if (now >= nextPlanAt_) {
    nextPlanAt_ = now + PLAN_TIME;
    Plan(bot, now);
  }
}

void CityDriver::Plan(BotContext& bot, double now) {
  const engine::Vector3 at = monster_->GetTransform().Position();
  // Steering that gets nowhere: the target is behind something the monster cannot break.
  if (glm::length(stick_) > 0 && FlatDistance(at, stuckFrom_) < STUCK_DISTANCE) {
    if (now - stuckSince_ >= STUCK_TIME) {
      if (engine::GameObject* object = target_.object.Get())
        avoided_.push_back({object, now + AVOID_TIME});
      target_ = {};
      stuckFrom_ = at;
      stuckSince_ = now;
    }
  } else {
    stuckFrom_ = at;
    stuckSince_ = now;
  }
  std::erase_if(avoided_, [&](const Avoided& a) { return a.until <= now || !a.object; });
  ChooseTarget(bot, now, at);
  engine::GameObject* target = target_.object.Get();
  if (!target) return SetStick(bot, {0, 0});
  SetStick(bot, WayTo(bot, at, target->GetTransform().Position()));
}

void CityDriver::ChooseTarget(BotContext&, double now, const engine::Vector3& from) {
  const float size = monster_->Size();
  const bool boosted =
      monster_->BoostersController() && monster_->BoostersController()->IsUsingGrowBoost();
  std::uniform_real_distribution<float> jitter(1 - kJitter, 1 + kJitter);
  Target best;
  float bestScore = 0;
  float currentScore = 0;
  auto consider = [&](engine::GameObject& object, const engine::Vector3& where, float worth) {
    if (worth <= 0 || IsAvoided(object, now)) return;
    const float score = worth * jitter(random_) / (FlatDistance(from, where) + kNearBias);
    if (target_.object.Get() == &object) currentScore = score;
    if (score > bestScore) {
      bestScore = score;
      best = {&object, worth};
    }
  };
  for (const auto& handle : crowds_)
    if (Game::Stickmens::Group* group = handle.Get(); group && group->CountOfStickmens() > 0)
      consider(group->GetGameObject(), group->Center(),
               kStickmanWorth * static_cast<float>(group->CountOfStickmens()));
  for (const auto& handle : breakables_) {
    DestroyableObject* object = handle.Get();
    if (!object || object->IsDestroyed() || !CanBreak(*object, size)) continue;
    consider(object->GetGameObject(), object->GetTransform().Position(),
             object->IsPercentElement() ? kBuildingWorth : kPropWorth);
  }
  for (const auto& handle : gold_)
    if (Game::GoldSpawnPoint* spawn = handle.Get())
      consider(spawn->GetGameObject(), spawn->GetTransform().Position(), kGoldWorth);
  for (const auto& handle : pickups_)
    if (engine::GameObject* pickup = handle.Get(); pickup && pickup->ActiveInHierarchy()) {
      const bool grow = pickup->CompareTag(BoostersController::GROW_BOOSTER_TAG);
      consider(*pickup, pickup->GetTransform().Position(),
               grow ? (boosted ? 0.0f : kGrowWorth) : kSpeedWorth);
    }
  // Keep going where it goes unless something is clearly better.
  if (currentScore > 0 && bestScore < currentScore * SWITCH_MARGIN) return;
  target_ = best;
}

// The stick's direction toward a point: along the walkable mesh's path while it is far, straight
// at it once near.
engine::Vector2 CityDriver::WayTo(BotContext& bot, const engine::Vector3& from,
                                  const engine::Vector3& to) const {
  return WayAlongMesh(bot.world, from, to, monster_->Size() + kStraightReach);
}

void CityDriver::SetStick(BotContext& bot, const engine::Vector2& direction) {
  autoplay::SetStick(bot, stick_, direction);
}

// The extra-time offer: the first one in a level is watched for its thirty seconds; a later one
// is refused as soon as the refuse button shows.
void CityDriver::AnswerTimeOut(BotContext& bot, double now) {
  engine::GameObject* offer = timeOut_.Get();
  if (!Shown(offer)) return;
  if (!offerShown_) {
    offerShown_ = true;
    offerAnswered_ = false;
    ++offers_;
    // A player reads the offer before answering it.
    nextActionAt_ = now + RESULT_LOOK;
    const float share = UI::ProgressBar::Current() ? UI::ProgressBar::Current()->Progress() : 0;
    bot.log.Line(
        "time-out: the offer shows at " + Percents(share) + " of the level (" +
        std::to_string(Percent(std::clamp(share / LevelManager::ProgresForChest(), 0.0f, 1.0f))) +
        " % of the chest)");
  }
  if (offerAnswered_ || now < nextActionAt_) return;
  const bool watch = offers_ == 1;
  if (TapElement(bot, Child(offer, watch ? kWatch : kRefuse),
                 watch ? "+30 seconds" : "No, thanks")) {
    offerAnswered_ = true;
    nextActionAt_ = now + ACTION_PAUSE;
  }
}

void CityDriver::LeaveResult(BotContext& bot, double now) {
  engine::GameObject* panel = (won_ ? winPanel_ : failPanel_).Get();
  if (!Shown(panel)) return;
  if (resultShownAt_ < 0) resultShownAt_ = now;
  if (now - resultShownAt_ < RESULT_LOOK || now < nextActionAt_) return;
  if (won_ && TakeBonusCard(bot)) {
    nextActionAt_ = now + ACTION_PAUSE;
    return;
  }
  engine::GameObject* next = Child(panel, won_ ? kWinNext : kFailNext);
  // Read before the tap: everything the run paid has been credited by now.
  const int coins = Wallet::Money() - walletAtStart_;
  const int stars = Core::Tools::Saves::SaveManager::GetInt(scene_ + "_Stars", 0);
  const bool reachable = Shown(next);
  if (!reachable || !TapElement(bot, next, "Continue")) return;
  nextActionAt_ = now + ACTION_PAUSE;
  bot.log.Line("level end: " + scene_ + (won_ ? " won" : " lost") + ", share " +
               std::to_string(sharePercent_) + " %, coins +" + std::to_string(coins) + ", stars " +
               std::to_string(stars) + ", tower-defence stars " + std::to_string(TDInfo::Stars()));
  next_ = Game::LevelManager::LABARATORY_SCENE;
}

// The strongbox of a win at the chest share: one of its three cards is the player's to take.
bool CityDriver::TakeBonusCard(BotContext& bot) {
  std::vector<UI::BonusCard*> offered;
  for (UI::BonusCard* card : bot.world.FindObjectsOfType<UI::BonusCard>())
    if (Shown(Child(&card->GetGameObject(), kTakeSign))) offered.push_back(card);
  if (offered.empty()) return false;
  UI::BonusCard* card =
      offered[std::uniform_int_distribution<std::size_t>(0, offered.size() - 1)(random_)];
  return TapElement(bot, &card->GetGameObject(), "a card of the strongbox");
}

bool CityDriver::IsAvoided(const engine::GameObject& object, double now) const {
  return std::any_of(avoided_.begin(), avoided_.end(),
                     [&](const Avoided& a) { return a.until > now && a.object.Get() == &object; });
}

// What the monster can knock down now: by its body at its size, by its melee swing at one and
// a half times it, or by its flame when the object burns.
bool CityDriver::CanBreak(const DestroyableObject& object, float size) const {
  if (object.IsBurningObject() && fireModel_) return true;
  if (!object.IsCrashableObject()) return false;
  const float reach = meleeModel_ ? size * DestroyableObject::ATTACK_SIZE_FACTOR : size;
  return reach >= object.SizeForCrash();
}

}  // namespace app::autoplay
