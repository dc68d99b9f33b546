#pragma once
// The conductor of the tower-defence level. When first run it clears both level kinds' flags,
// logs and reports the start, shows no attackers and three stars on the wave counter, listens to
// the tower's fall and starts preloading the laboratory. The first wave waits for the tutorial
// (TDTutorial), which calls SummonNewWave.
//
// A wave spawns its sub-waves in order, each after its own delay, from a bag of spawn points that
// is emptied before a point is used again (SWAT units enter only by the first
// SWAT_SPAWN_POINTS). A wave is over when all of it has been spawned and none of it is alive;
// NEXT_WAVE_DELAY later (real time) the next wave comes, or after the last the level is won. A
// wave that leaves nobody alive when its spawning ends (its kinds have no template, its spawn
// points no mesh) is over as well, so that the level always goes on. The tower's fall loses the
// level: the stars still missing are stored, and the fail screen offers a retry (the level
// reloads) or takes REFUSED_RETRY_COST gold and returns to the laboratory.
//
// An attacker comes in at the walkable mesh within SPAWN_SEARCH_RADIUS of its spawn point; a
// point without mesh that near is reported and that attacker is not made.

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/tower_defence/enemies/enemy.h"
#include "game/tower_defence/td_actors.h"
#include "game/tower_defence/td_level_state.h"
#include "game/tower_defence/tower.h"
#include "game/tower_defence/wave_info.h"
#include "game/ui/add_money_panel.h"
#include "game/ui/stars.h"

namespace TD {

class LevelManager : public engine::Component {
 public:
  static constexpr const char* LABARATORY_SCENE = "Labaratory";
  static constexpr const char* WALKABLE_AREA = "Walkable";
  static constexpr const char* SECOND_WAVE_TRIGGER = "SecondWave";
  static constexpr const char* LAST_WAVE_TRIGGER = "LastWave";
  static constexpr float SPAWN_SEARCH_RADIUS = 2;
  static constexpr int SWAT_SPAWN_POINTS = 4;
  // Seconds: before a wave's first sub-wave, between a wave's end and what follows (real time),
  // the interface's fade, and between the tower's fall and the fail screen (real time).
  static constexpr float SPAWN_START_DELAY = 1;
  static constexpr float NEXT_WAVE_DELAY = 1;
  static constexpr float SCREEN_FADE_TIME = 0.35f;
  static constexpr float FAIL_SCREEN_DELAY = 2;
  static constexpr int REFUSED_RETRY_COST = 5000;
  // The wave counter shows this many stars before the first wave, and LAST_WAVE - CurrentWave
  // during one: the level is made for three waves.
  static constexpr int LAST_WAVE = 2;

  static void Fields(engine::FieldList<LevelManager>& f) {
    f.Add("_remainingEnemies", &LevelManager::_remainingEnemies);
    f.Add("_waveCounter", &LevelManager::_waveCounter);
    f.Add("_moneyCounter", &LevelManager::_moneyCounter);
    f.Add("_gameScreen", &LevelManager::_gameScreen);
    f.Add("_winScreen", &LevelManager::_winScreen);
    f.Add("_failScreen", &LevelManager::_failScreen);
    f.Add("_tower", &LevelManager::_tower);
    f.Add("_spawnPoints", &LevelManager::_spawnPoints);
    f.Add("_waves", &LevelManager::_waves);
    f.Add("_scenarie", &LevelManager::_scenarie);
    f.Add("_newWaveAnimator", &LevelManager::_newWaveAnimator);
  }

  static bool IsPaused() { return LevelState::IsPaused(); }
  static void SetIsPaused(bool paused) { LevelState::SetIsPaused(paused); }
  static bool IsFinished() { return LevelState::IsFinished(); }
  static void SetIsFinished(bool finished) { LevelState::SetIsFinished(finished); }

  int CurrentWave() const { return _currentWave; }
  int NextWave() const { return _currentWave + 1; }
  const std::vector<engine::Handle<engine::GameObject>>& SpawnPoints() const {
    return _spawnPoints;
  }
  bool IsSpawning() const { return _isSpawning; }
  // The attackers alive.
  int EnemyCount() const { return static_cast<int>(_currentEnemies.size()); }

  // Starts the next wave; nothing after the last.
  void SummonNewWave();
  // What the level's start control calls: the next wave.
  void StartMode() { SummonNewWave(); }
  // Counts `enemy` among the living until its OnDead.
  void AddNewEnemy(Enemies::Enemy& enemy);
  void OnEnemyDead(Enemies::Enemy& enemy);
  void Tower_OnDead();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Spawning();
  // Makes one attacker of `source` at a point drawn from `bag` (refilled with the first
  // `points` spawn points when empty).
  void SpawnOne(const Enemies::Enemy& source, std::vector<int>& bag, int points);
  void FillBag(std::vector<int>& bag, int points) const;
  void WaveCleared();
  void AfterWave();
  void OnWin();
  void FadeGameScreen(bool thenHide);
  void ShowCount();
  const std::string& LevelName() const;

  engine::Handle<EnemyCountDisplay> _remainingEnemies;
  engine::Handle<UI::Stars> _waveCounter;
  engine::Handle<UI::AddMoneyPanel> _moneyCounter;
  engine::Handle<engine::CanvasGroup> _gameScreen;
  engine::Handle<LevelWinScreen> _winScreen;
  engine::Handle<LevelFailScreen> _failScreen;
  engine::Handle<Tower> _tower;
  std::vector<engine::Handle<engine::GameObject>> _spawnPoints;
  std::vector<WaveEnemie> _waves;
  std::vector<WaveInfo> _scenarie;
  engine::Handle<engine::Animator> _newWaveAnimator;

  int _currentWave = -1;
  bool _isSpawning = false;
  std::vector<engine::Handle<Enemies::Enemy>> _currentEnemies;
  int _walkableMask = 0;
  engine::EventToken _towerToken;
  engine::Tween _nextWave;
  engine::Tween _failDelay;
  engine::Tween _screenFade;
};

}  // namespace TD
