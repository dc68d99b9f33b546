/*
 * Runs the level as a chain of waves: SummonNewWave starts the Spawning routine, deaths shrink
 * _currentEnemies, and an empty list leads through WaveCleared and AfterWave to the next wave or
 * the win. Two places can end a wave, the close of Spawning and OnEnemyDead, and _isSpawning
 * decides between them. The finished flag settles the outcome: the first of OnWin and Tower_OnDead
 * to set it wins, and later steps check it before acting.
 */
#include "game/tower_defence/level_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/city/level/level_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/services/analytics.h"
#include "game/progress/td_info.h"
#include "game/progress/wallet.h"

namespace TD {

using Core::SceneManagement::CustomSceneLoader;
using Core::Services::Analytics;
using Core::Services::ProgressionStatus;
using engine::Log;

const std::string& LevelManager::LevelName() const { return GetGameObject().GetScene().Name(); }

void LevelManager::Start() {
  Game::LevelManager::SetIsPaused(false);
  Game::LevelManager::SetIsFinished(false);
  LevelState::Reset();

  Log::Info(Log::Cat("Started level: ", LevelName()));
  Analytics::ProgressionEvent(ProgressionStatus::Start, LevelName());

  const int walkable = engine::NavMesh::GetAreaFromName(WALKABLE_AREA);
  // The area's number becomes one bit of the mask, so area 3 gives 8. An unknown area leaves 0, a
  // mask with no area in it.
  _walkableMask = walkable >= 0 ? 1 << walkable : 0;

  ShowCount();
  if (UI::Stars* counter = _waveCounter.Get()) counter->SetStars(LAST_WAVE + 1);
  if (Tower* tower = _tower.Get())
    _towerToken = tower->OnDead.Subscribe(engine::Bound(*this, &LevelManager::Tower_OnDead));
  else
    Log::Error(Log::Cat(LevelName(), ": the level manager has no tower; the level is never lost"));
  if (_spawnPoints.empty())
    Log::Error(Log::Cat(LevelName(), ": the level manager has no spawn points; no attacker comes"));
  else if (static_cast<int>(_spawnPoints.size()) < SWAT_SPAWN_POINTS)
    Log::Error(Log::Cat(LevelName(), ": ", _spawnPoints.size(), " spawn points, fewer than the ",
                        SWAT_SPAWN_POINTS, " SWAT entrances"));

  CustomSceneLoader::StartPreloading(LABARATORY_SCENE);
}

void LevelManager::OnDestroy() {
  // The tower may be gone before the manager is, hence the check.
  if (Tower* tower = _tower.Get()) tower->OnDead.Unsubscribe(_towerToken);
  _nextWave.Kill();
  _failDelay.Kill();
  _screenFade.Kill();
}

void LevelManager::SummonNewWave() {
  // The size is cast before 1 is taken off, so an empty scenario gives -1 and returns here instead
  // of wrapping round. With three waves, a call during wave 2 does nothing.
  if (_currentWave >= static_cast<int>(_scenarie.size()) - 1) return;
  ++_currentWave;
  if (engine::Animator* announcer = _newWaveAnimator.Get()) {
    if (_currentWave == 1) announcer->SetTrigger(SECOND_WAVE_TRIGGER);
    if (_currentWave == 2) announcer->SetTrigger(LAST_WAVE_TRIGGER);
  }
  if (UI::Stars* counter = _waveCounter.Get()) counter->SetStars(LAST_WAVE - _currentWave);
  StartRoutine(Spawning());
}

engine::Routine LevelManager::Spawning() {
  // While this is set, OnEnemyDead does not end the wave, even if one sub-wave is wiped out before
  // the next arrives.
  _isSpawning = true;
  co_await engine::WaitForSeconds{SPAWN_START_DELAY};
  const int wave = _currentWave;
  const int allPoints = static_cast<int>(_spawnPoints.size());
  std::vector<int> bag;
  FillBag(bag, allPoints);
  for (const SubWave& sub : _scenarie[static_cast<std::size_t>(wave)].subWaves) {
    const bool swat = sub.type == WaveType::Swat_M4;
    const int points = swat ? std::min(SWAT_SPAWN_POINTS, allPoints) : allPoints;
    // SWAT sub-waves start from a fresh bag of their own points, and what they leave in it is used
    // up by the next sub-wave. With six points, six SWAT units empty the bag of four and take two
    // more; a following sub-wave of cars gets the remaining two before all six are put back.
    if (swat) FillBag(bag, points);
    const auto kind = std::find_if(_waves.begin(), _waves.end(),
                                   [&sub](const WaveEnemie& e) { return e.type == sub.type; });
    if (kind == _waves.end()) {
      Log::Error(Log::Cat(LevelName(), ": wave ", wave, " wants \"", WaveTypeName(sub.type),
                          "\" but the level has no template of that kind; skipped"));
      continue;
    }
    co_await engine::WaitForSeconds{static_cast<float>(sub.delayForSpawn)};
    // A level decided meanwhile sends nobody more.
    if (IsFinished()) break;
    // The template is looked at after the wait: the scene may have lost it meanwhile.
    const Enemies::Enemy* source = kind->enemyTemplate.Get();
    if (!source) {
      Log::Error(Log::Cat(LevelName(), ": the \"", WaveTypeName(sub.type),
                          "\" template is gone; sub-wave skipped"));
      continue;
    }
    // Without spawn points the bag is empty and SpawnOne would index into nothing.
    for (int i = 0; i < sub.count && points > 0; ++i) SpawnOne(*source, bag, points);
  }
  // Cleared before the test below: if anyone is still alive, the last death must find it false to
  // end the wave.
  _isSpawning = false;
  // Nobody came, or nobody is left: the wave ends as at its last death.
  if (_currentEnemies.empty()) WaveCleared();
}

void LevelManager::FillBag(std::vector<int>& bag, int points) const {
  bag.clear();
  for (int i = 0; i < points; ++i) bag.push_back(i);
}

// The bag must not be empty on entry.
void LevelManager::SpawnOne(const Enemies::Enemy& source, std::vector<int>& bag, int points) {
  const auto drawn =
      static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bag.size())));
  const int index = bag[drawn];
  bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(drawn));
  // Refilling straight after the last draw keeps the bag ready for the next call. The point just
  // used is back in it, so it may come up twice running across a refill.
  if (bag.empty()) FillBag(bag, points);

  const engine::GameObject* point = _spawnPoints[static_cast<std::size_t>(index)].Get();
  if (!point) {
    Log::Error(Log::Cat(LevelName(), ": spawn point ", index, " is gone; no attacker made there"));
    return;
  }
  const engine::Transform& place = point->GetTransform();
  engine::NavMeshHit hit;
  // A hit whose x is infinite or not a number counts as a miss too.
  if (!engine::NavMesh::SamplePosition(place.Position(), hit, SPAWN_SEARCH_RADIUS, _walkableMask) ||
      !std::isfinite(hit.position.x)) {
    Log::Error(Log::Cat(LevelName(), ": spawn point ", index, " \"", point->Name(),
                        "\" has no walkable navigation mesh within ", SPAWN_SEARCH_RADIUS,
                        " units; no attacker made there"));
    return;
  }
  engine::GameObject& made =
      engine::Instantiate(source.GetGameObject(), hit.position, place.Rotation(), nullptr);
  // The copy is switched on even if the template is kept inactive.
  made.SetActive(true);
  // An object without an Enemy component is not counted, so it cannot hold the wave open.
  if (auto* enemy = made.GetComponent<Enemies::Enemy>()) AddNewEnemy(*enemy);
}

void LevelManager::AddNewEnemy(Enemies::Enemy& enemy) {
  _currentEnemies.emplace_back(enemy);
  enemy.OnDead.Subscribe(engine::Bound(*this, &LevelManager::OnEnemyDead));
  ShowCount();
}

void LevelManager::OnEnemyDead(Enemies::Enemy& enemy) {
  const engine::Handle<Enemies::Enemy> dead(enemy);
  // Each death also sweeps out handles whose enemy has gone without reporting one, which would
  // otherwise keep the list from emptying.
  std::erase_if(_currentEnemies, [&dead](const engine::Handle<Enemies::Enemy>& alive) {
    return alive == dead || !alive;
  });
  ShowCount();
  if (_currentEnemies.empty() && !_isSpawning) WaveCleared();
}

void LevelManager::WaveCleared() {
  // Replacing a pending timer means that a wave reported as cleared twice still leads to one
  // AfterWave.
  _nextWave.Kill();
  _nextWave =
      engine::tween::DelayedCall(NEXT_WAVE_DELAY, engine::Bound(*this, &LevelManager::AfterWave))
          .SetTarget(*this);
}

void LevelManager::AfterWave() {
  // A tower that fell meanwhile decided the level.
  if (IsFinished()) return;
  // Waves count from 0: with three, _currentWave 2 gives 2 + 1 == 3 and the level is won.
  if (_currentWave + 1 == static_cast<int>(_scenarie.size()))
    OnWin();
  else
    SummonNewWave();
}

void LevelManager::OnWin() {
  // Set before anything else, so a tower that falls during the win screen returns at once in
  // Tower_OnDead.
  SetIsFinished(true);
  Log::Info(Log::Cat("Completed level: ", LevelName()));
  Analytics::ProgressionEvent(ProgressionStatus::Complete, LevelName());
  FadeGameScreen(false);
  // Without a money counter the win screen is shown 0.
  const int money = _moneyCounter ? _moneyCounter->Money() : 0;
  if (LevelWinScreen* screen = _winScreen.Get()) {
    screen->PlayAnim(money);
    return;
  }
  Log::Error(Log::Cat(LevelName(), ": no win screen; back to the laboratory"));
  CustomSceneLoader::ActivateScene();
}

void LevelManager::Tower_OnDead() {
  if (IsFinished()) return;
  // A fall in the first wave stores 2 - 0 = 2, in the third 0. Before any wave _currentWave is -1,
  // which gives 3, the upper limit.
  TDInfo::SetStars(std::clamp(LAST_WAVE - _currentWave, 0, LAST_WAVE + 1));
  TDInfo::SetShowedStars(0);
  SetIsFinished(true);
  Log::Info(Log::Cat("Failed level: ", LevelName()));
  Analytics::ProgressionEvent(ProgressionStatus::Fail, LevelName());
  // A wave cleared just before the fall may have its timer running.
  _nextWave.Kill();
  FadeGameScreen(true);
  _failDelay =
      engine::tween::DelayedCall(
          FAIL_SCREEN_DELAY,
          engine::Bound(*this,
                        [](LevelManager& self) {
                          LevelFailScreen* screen = self._failScreen.Get();
                          if (!screen) {
                            Log::Error(Log::Cat(self.LevelName(),
                                                ": no fail screen; back to the laboratory"));
                            CustomSceneLoader::ActivateScene();
                            return;
                          }
                          // Neither callback captures anything, so they do not depend on the
                          // manager when the player answers.
                          screen->Show([] { CustomSceneLoader::ReloadCurrentScene(); },
                                       [] {
                                         Wallet::RemoveMoney(REFUSED_RETRY_COST);
                                         CustomSceneLoader::ActivateScene();
                                       });
                        }))
          .SetTarget(*this);
}

void LevelManager::FadeGameScreen(bool thenHide) {
  engine::CanvasGroup* screen = _gameScreen.Get();
  if (!screen) return;
  // A running fade is dropped so that two do not drive the same group.
  _screenFade.Kill();
  _screenFade = engine::tween::Fade(*screen, 0, SCREEN_FADE_TIME);
  // Only a loss switches the object off once it has faded; after a win it stays active at zero
  // alpha.
  if (thenHide)
    _screenFade.OnComplete(engine::Bound(
        *screen, [](engine::CanvasGroup& group) { group.GetGameObject().SetActive(false); }));
}

void LevelManager::ShowCount() {
  if (EnemyCountDisplay* display = _remainingEnemies.Get()) display->SetCount(EnemyCount());
}

}  // namespace TD
