#pragma once
// The rules of a city level. When it is first run it clears the level flags, logs and reports the
// start, sets the countdown to LEVEL_TIME (stopped: the start overlay runs it), listens to the
// countdown and to the progress bar, keeps _goldStickmensCount of the level's gold spawn points
// (drawn at random) and removes the others, and starts preloading the laboratory.
//
// The level ends when the countdown runs out or the progress bar is complete. Before a time-out
// ends a run short of the chest share, and while a rewarded advert is ready, the player is offered
// EXTRA_TIME more seconds (IsPaused holds the level meanwhile); after one refusal the next time-out
// ends the level. At the end the level is won at or above ProgressForComplete and lost below it.
//
// IsPaused and IsFinished are read each frame by everything that acts in the level. They outlive
// the scene; the next level's start clears them.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "game/city/level/level_actors.h"
#include "game/city/level/timer.h"
#include "game/ui/progress_bar.h"

namespace Game {

class LevelManager : public engine::Component {
 public:
  // Seconds of a level's countdown, and of the countdown an accepted offer restarts.
  static constexpr int LEVEL_TIME = 49;
  static constexpr int EXTRA_TIME = 30;
  static constexpr const char* LABARATORY_SCENE = "Labaratory";

  static void Fields(engine::FieldList<LevelManager>& f) {
    f.Add("_timer", &LevelManager::_timer);
    f.Add("_progressBar", &LevelManager::_progressBar);
    f.Add("_goldStickmensCount", &LevelManager::_goldStickmensCount);
    f.Add("_swat", &LevelManager::_swat);
    f.Add("_timeOut", &LevelManager::_timeOut);
    f.Add("_winAnim", &LevelManager::_winAnim);
    f.Add("_failAnim", &LevelManager::_failAnim);
  }

  static bool IsPaused() { return _isPaused; }
  static void SetIsPaused(bool paused) { _isPaused = paused; }
  static bool IsFinished() { return _isFinished; }
  static void SetIsFinished(bool finished) { _isFinished = finished; }

  // The share of the percent elements a level needs to be won, from "current_level" L (read on
  // every call): 0.40 at level 1, 0.02 more a level, 0.80 from level 21 on.
  static float ProgressForComplete();
  // The share at which the level's chest is earned: 0.70 at level 1, 0.02 more a level, 1 from
  // level 16 on. Never below ProgressForComplete.
  static float ProgresForChest();

  // For tests: both flags clear.
  static void Reset();

  void Start() override;
  void OnDestroy() override;

 private:
  void OnTimeEnded();
  void OnComplete();
  void PlayFinish(bool timeOut);
  void OnExtraTimeWatched();
  void OnExtraTimeDeclined();
  void EndLevel();
  void Unsubscribe();
  void DrawGoldSpawns();
  const std::string& LevelName() const;

  engine::Handle<Timer> _timer;
  engine::Handle<UI::ProgressBar> _progressBar;
  int _goldStickmensCount = 1;
  engine::Handle<WaveSpawner> _swat;
  engine::Handle<TimeOutOffer> _timeOut;
  engine::Handle<LevelEndSequence> _winAnim;
  engine::Handle<LevelEndSequence> _failAnim;
  bool _isDisabledTimeOut = false;
  bool _isEnded = false;  // set when the level ended, whatever the static flags say since
  engine::EventToken _timeEndedToken;
  engine::EventToken _completeToken;

  static inline bool _isPaused = false;
  static inline bool _isFinished = false;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Game
