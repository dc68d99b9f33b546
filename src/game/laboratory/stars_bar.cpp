/*
 * Displays the stars counted by TDInfo, whose count of shown stars divides those that stand at
 * once from those still to pop in. PoseStars applies that split on enable and again on start. Show
 * then runs the ShowStars routine, which raises the count star by star and, at the full number,
 * turns on the pulse, the alert and the looping siren that OnDisable stops.
 */
#include "game/laboratory/stars_bar.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_player.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/progress/star.h"
#include "game/progress/td_info.h"

namespace TD::Bar {

void StarsBar::Fields(engine::FieldList<StarsBar>& f) {
  f.Add("_stars", &StarsBar::_stars);
  f.Add("_alert", &StarsBar::_alert);
  f.Add("_scaleAnim", &StarsBar::_scaleAnim);
}

void StarsBar::OnEnable() { PoseStars(); }

// The stars' animators come alive after the bar (they sit below it) and start their show from the
// beginning: the first run poses them again.
void StarsBar::Start() { PoseStars(); }

void StarsBar::PoseStars() {
  const int shown = TDInfo::ShowedStars();
  for (std::size_t i = 0; i < _stars.size(); ++i)
    if (Star* star = _stars[i].Get()) star->SetActive(static_cast<int>(i) < shown);
}

void StarsBar::OnDisable() {
  if (Core::Audio::AudioPlayer* player = _player.Get()) player->Stop();
  _player = nullptr;
}

void StarsBar::Show() {
  if (!IsActiveAndEnabled()) return;
  // Two routines side by side would both raise the count, so the running one is ended first.
  StopRoutine(_showing);
  _showing = StartRoutine(ShowStars());
}

engine::Routine StarsBar::ShowStars() {
  co_await engine::WaitForSeconds{START_DELAY};
  co_await engine::WaitWhile{
      [] { return ::Labaratory::MainComputer::Conveyor::IsShowingNewIngradientAnim(); }};
  for (int i = TDInfo::ShowedStars(); i < TDInfo::Stars(); ++i) {
    if (static_cast<std::size_t>(i) < _stars.size())
      if (Star* star = _stars[static_cast<std::size_t>(i)].Get()) {
        star->GetGameObject().SetActive(true);
        star->PlayShow();
      }
    // Counted even for an empty slot, and before the pause, so an interrupted show resumes at the
    // next star. With 1 shown and 3 earned, i takes 1 and 2.
    TDInfo::SetShowedStars(i + 1);
    co_await engine::WaitForSeconds{STAR_INTERVAL};
  }
  if (TDInfo::Stars() < TDInfo::MAX_STARS) co_return;
  if (engine::Animator* pulse = _scaleAnim.Get()) pulse->SetEnabled(true);
  if (_alert) _alert->SetActive(true);
  // A player still held means the siren is already looping; a repeated Show must not add another.
  if (!_player)
    if (Core::Audio::AudioPlayer* siren = Core::Audio::AudioController::CreatePlayer(ALARM_SOUND)) {
      siren->SetGroup(Core::Audio::AudioGroup::Sound)
          .SetSource(Core::Audio::SourceType::Type2D)
          .SetCustomVolume(ALARM_VOLUME)
          .SetLoop(true)
          .Play();
      _player = siren;
    }
}

}  // namespace TD::Bar
