/*
 * Takes a level from its set-up to a single result. Start subscribes to the timer and the progress
 * bar, and both events lead into PlayFinish, which either pauses the level for the extra-time
 * offer or goes on to EndLevel. The offer answers later through a callback that restarts the
 * countdown or re-enters PlayFinish. EndLevel sets _isEnded, which PlayFinish and both callbacks
 * test first, so an event arriving after the end changes nothing. The static pause flag is shared
 * with Timer, whose countdown stands still while it is set.
 */
#include "game/city/level/level_manager.h"

#include <algorithm>
#include <vector>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/city/level/timer.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/services/analytics.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/progress/save_keys.h"
#include "game/tower_defence/td_level_state.h"
#include "game/ui/progress_bar.h"

namespace Game {

using Core::Services::Analytics;
using Core::Services::ProgressionStatus;
using engine::Log;

namespace {

// Shares in whole percent, so that a share compares equal to the same ratio of element counts
// (2 of 5 is exactly ProgressForComplete at level 1).
float Share(long long startPercent, long long capPercent) {
  const long long level = Core::Tools::Saves::SaveManager::GetInt(
      SaveKeys::CURRENT_LEVEL.name, SaveKeys::CURRENT_LEVEL.defaultValue);
  // With a start of 40 and a cap of 80, level 5 gives 4 * 2 + 40 = 48, so 0.48; level 25 gives 88,
  // cut to 80. The sum is done in long long so that a huge saved level cannot overflow before the
  // clamp, and the lower bound keeps a negative one from giving a negative share.
  const long long percent = std::clamp((level - 1) * 2 + startPercent, 0LL, capPercent);
  return static_cast<float>(percent) / 100.0f;
}

}  // namespace

float LevelManager::ProgressForComplete() { return Share(40, 80); }

float LevelManager::ProgresForChest() { return Share(70, 100); }

void LevelManager::Reset() {
  _isPaused = false;
  _isFinished = false;
}

const std::string& LevelManager::LevelName() const { return GetGameObject().GetScene().Name(); }

void LevelManager::Start() {
  // The tower-defence level's flags outlive its scene too; a level of either kind clears both.
  SetIsPaused(false);
  SetIsFinished(false);
  TD::LevelState::Reset();

  Log::Info(Log::Cat("Started level: ", LevelName()));
  Analytics::ProgressionEvent(ProgressionStatus::Start, LevelName());

  Timer* timer = _timer.Get();
  if (timer) {
    // The token is kept because Unsubscribe needs it to take this listener off again.
    _timeEndedToken =
        timer->OnTimeEnded.Subscribe(engine::Bound(*this, &LevelManager::OnTimeEnded));
    // Set up and stopped: the start overlay runs the countdown from StartTime.
    timer->StartTimer(LEVEL_TIME);
    // Has to follow StartTimer, which sets the length and also makes the countdown active.
    timer->StopTimer();
  } else {
    Log::Error(
        Log::Cat(LevelName(), ": the level manager has no timer; the level never times out"));
  }

  if (UI::ProgressBar* bar = _progressBar.Get())
    _completeToken = bar->OnComplete.Subscribe(engine::Bound(*this, &LevelManager::OnComplete));
  else
    Log::Error(Log::Cat(LevelName(), ": the level manager has no progress bar"));

  DrawGoldSpawns();
  Core::SceneManagement::CustomSceneLoader::StartPreloading(LABARATORY_SCENE);
}

void LevelManager::DrawGoldSpawns() {
  std::vector<GoldSpawnPoint*> spawns =
      GetGameObject().GetScene().FindObjectsOfType<GoldSpawnPoint>();
  int keep = _goldStickmensCount;
  if (keep < 0 || keep > static_cast<int>(spawns.size())) {
    Log::Error(Log::Cat(LevelName(), ": ", _goldStickmensCount,
                        " gold stickmen wanted but the level has ", spawns.size(),
                        " gold spawn points"));
    keep = std::clamp(keep, 0, static_cast<int>(spawns.size()));
  }
  // Draws without repeats: each drawn point leaves the list before the next draw. As keep is at
  // most the list's size, the list is not empty at a draw. With 4 points and keep 1, one gets Init
  // and the 3 left over are destroyed below.
  for (int i = 0; i < keep; ++i) {
    const auto drawn =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawns.size())));
    GoldSpawnPoint* spawn = spawns[drawn];
    spawns.erase(spawns.begin() + static_cast<std::ptrdiff_t>(drawn));
    spawn->Init();
  }
  for (GoldSpawnPoint* spawn : spawns) engine::Destroy(spawn->GetGameObject());
}

void LevelManager::OnTimeEnded() { PlayFinish(true); }

void LevelManager::OnComplete() { PlayFinish(false); }

// Only a time-out can lead to the offer; a completed bar passes false and ends the level directly.
// When any condition for the offer fails, or no offer is set, control falls through to EndLevel.
void LevelManager::PlayFinish(bool timeOut) {
  if (_isEnded) return;
  const UI::ProgressBar* bar = _progressBar.Get();
  const float progress = bar ? bar->Progress() : 0.0f;
  const float chest = ProgresForChest();
  if (progress < chest && timeOut && Core::Services::RewardedAdService::IsRewardedReady() &&
      !_isDisabledTimeOut) {
    if (TimeOutOffer* offer = _timeOut.Get()) {
      SetIsPaused(true);
      // Progress relative to the chest share, cut to a whole number: 0.35 of a needed 0.70 is
      // shown as 50.
      const int percent = static_cast<int>(std::clamp(progress / chest, 0.0f, 1.0f) * 100);
      offer->Show(percent, engine::Bound(*this, &LevelManager::OnExtraTimeWatched),
                  engine::Bound(*this, &LevelManager::OnExtraTimeDeclined));
      return;
    }
    Log::Error(Log::Cat(LevelName(), ": no extra-time offer is set; the level ends"));
  }
  EndLevel();
}

void LevelManager::OnExtraTimeWatched() {
  if (_isEnded) return;
  // The timer stopped itself at zero, so it needs a new start and not just the end of the pause.
  // _isDisabledTimeOut stays false here, so the next time-out may bring another offer.
  if (Timer* timer = _timer.Get()) timer->StartTimer(EXTRA_TIME);
  SetIsPaused(false);
}

void LevelManager::OnExtraTimeDeclined() {
  if (_isEnded) return;
  // Set before PlayFinish, which would otherwise present the offer again instead of ending the
  // level.
  _isDisabledTimeOut = true;
  SetIsPaused(false);
  PlayFinish(true);
}

void LevelManager::EndLevel() {
  // Comes first so that anything the following calls trigger finds the level already ended.
  _isEnded = true;
  SetIsFinished(true);
  if (WaveSpawner* swat = _swat.Get()) swat->StopSpawning();
  Unsubscribe();
  if (Timer* timer = _timer.Get()) timer->StopTimer();

  const UI::ProgressBar* bar = _progressBar.Get();
  // The bar is read afresh here, so time-out and completion are judged by the same rule. Without a
  // bar the progress is 0, which loses at level 1, where 0.40 is needed.
  const bool won = (bar ? bar->Progress() : 0.0f) >= ProgressForComplete();
  Log::Info(Log::Cat(won ? "Completed level: " : "Failed level: ", LevelName()));
  Analytics::ProgressionEvent(won ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                              LevelName());
  if (LevelEndSequence* sequence = (won ? _winAnim : _failAnim).Get()) {
    sequence->Show();
    return;
  }
  // A level without its end sequence (and the result panel behind it) must not keep the player:
  // back to the laboratory preloaded at the start.
  Log::Info(
      Log::Cat(LevelName(), ": no ", won ? "win" : "fail", " sequence, back to the laboratory"));
  Core::SceneManagement::CustomSceneLoader::ActivateScene();
}

// Runs at the level's end and again from OnDestroy, which covers a scene left before the level has
// ended.
void LevelManager::Unsubscribe() {
  if (Timer* timer = _timer.Get()) timer->OnTimeEnded.Unsubscribe(_timeEndedToken);
  if (UI::ProgressBar* bar = _progressBar.Get()) bar->OnComplete.Unsubscribe(_completeToken);
}

void LevelManager::OnDestroy() { Unsubscribe(); }

}  // namespace Game
