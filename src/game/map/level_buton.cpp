/*
 * Drives one level's button on the map from what the save says about it. UpdateState reads the
 * stars, the lock and the previous level, and sets the button up as completed, opened or closed;
 * one-off effects play the first time and are then recorded as shown. A short tap on an opened
 * level sends the walker there and shows the start button, and StartLevel loads the scene named by
 * _levelName. UnlockLevel clears the saved lock and runs UpdateState again. The start and lock
 * buttons share one prize label, whose height follows _startShown and _lockShown.
 */
#include "game/map/level_buton.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/pointer_event_data.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_player.h"
#include "game/core/save/save_manager.h"
#include "game/map/glass.h"
#include "game/map/mini_player.h"
#include "game/map/path_finding/node.h"
#include "game/progress/save_keys.h"
#include "game/ui/stars.h"

namespace Map {

using Core::Tools::Saves::SaveManager;

void LevelButon::Fields(engine::FieldList<LevelButon>& f) {
  f.Add("_levelName", &LevelButon::_levelName);
  f.Add("_price", &LevelButon::_price);
  f.Add("_stars", &LevelButon::_stars);
  f.Add("_glass", &LevelButon::_glass);
  f.Add("_pathNode", &LevelButon::_pathNode);
  f.Add("_previsiorLevel", &LevelButon::_previsiorLevel);
  f.Add("_startButton", &LevelButon::_startButton);
  f.Add("_lockButton", &LevelButon::_lockButton);
  f.Add("_prizePanel", &LevelButon::_prizePanel);
  f.Add("_prizeRect", &LevelButon::_prizeRect);
  f.Add("_miniPlayer", &LevelButon::_miniPlayer);
  f.Add("_normalState", &LevelButon::_normalState);
  f.Add("_destroyedState", &LevelButon::_destroyedState);
  f.Add("_destroyParticle", &LevelButon::_destroyParticle);
  f.Add("_destroyLoopParticle", &LevelButon::_destroyLoopParticle);
  f.Add("_correctTapTime", &LevelButon::_correctTapTime);
}

int LevelButon::Stars() const {
  return SaveManager::GetInt(SaveKeys::LEVEL_STARS.For(_levelName),
                             SaveKeys::LEVEL_STARS.defaultValue);
}

bool LevelButon::IsLocked() const {
  // A level without a lock button is never locked, whatever the save holds.
  return _lockButton && SaveManager::GetBool(SaveKeys::LEVEL_LOCKED.For(_levelName),
                                             SaveKeys::LEVEL_LOCKED.defaultValue);
}

bool LevelButon::IsOpened() const {
  const LevelButon* previous = _previsiorLevel.Get();
  // A level with no previous one starts the chain and is open without its lock being looked at.
  if (!previous) return true;
  return previous->IsCompleted() && !IsLocked();
}

bool LevelButon::IsShowedOpenAnim() const {
  return SaveManager::GetBool(SaveKeys::LEVEL_OPEN_ANIM.For(_levelName),
                              SaveKeys::LEVEL_OPEN_ANIM.defaultValue);
}

bool LevelButon::IsShowedDestroyAnim() const {
  return SaveManager::GetBool(SaveKeys::LEVEL_DESTROY_ANIM.For(_levelName),
                              SaveKeys::LEVEL_DESTROY_ANIM.defaultValue);
}

PathFinding::Node* LevelButon::Node() const { return _pathNode.Get(); }

void LevelButon::Awake() { UpdateState(); }

void LevelButon::OnDestroy() {
  OnNeedHideAllStartButtons.Unsubscribe(_hideStartToken);
  _startTween.Kill();
  _lockTween.Kill();
  _prizeTween.Kill();
}

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// The buttons and the prize panel are hidden by a scale of 0, the same value that ScaleButton
// animates.
void SetScale(const engine::Handle<engine::GameObject>& object, float scale) {
  if (engine::GameObject* o = object.Get()) o->GetTransform().SetLocalScale(engine::Vector3(scale));
}

}  // namespace

void LevelButon::UpdateState() {
  // A tween still running would go on changing the scales that are set to 0 below.
  _startTween.Kill();
  _lockTween.Kill();
  SetScale(_startButton, 0);
  SetScale(_lockButton, 0);
  _startShown = _lockShown = false;
  UI::Stars* stars = _stars.Get();
  if (stars) stars->SetStars(Stars());

  // Completion is tested first, so a completed level keeps its destroyed look whatever its lock or
  // the previous level says.
  if (IsCompleted()) {
    SetScale(_prizePanel, 0);
    if (PathFinding::Node* node = Node()) node->SetIsActive(true);
    if (Glass* glass = _glass.Get()) glass->Disable();
    if (stars) stars->SetVisible(true, false);
    SetActive(_normalState, false);
    SetActive(_destroyedState, true);
    if (IsShowedDestroyAnim())
      SetActive(_destroyLoopParticle, true);
    else
      PlayDestroyEffect();
  } else if (IsOpened()) {
    // The scale is 0 already; what this call adds is lowering the prize label, which it may do
    // because _startShown was cleared above.
    if (_lockButton) HideLockButton();
    if (PathFinding::Node* node = Node()) node->SetIsActive(true);
    if (IsShowedOpenAnim()) {
      if (Glass* glass = _glass.Get()) glass->Disable();
      if (stars) stars->SetVisible(true, false);
    } else {
      PlayOpenEffect();
    }
  } else {
    if (PathFinding::Node* node = Node()) node->SetIsActive(false);
    if (stars) stars->SetVisible(false, false);
    const LevelButon* previous = _previsiorLevel.Get();
    // The lock is offered only when the previous level is completed. Before that the level shows
    // neither button, and its node is switched off as well.
    if (IsLocked() && (!previous || previous->IsCompleted())) ShowLockButton();
  }

  // Once: an unlock runs this again.
  if (!_hideStartToken)
    _hideStartToken = OnNeedHideAllStartButtons.Subscribe([self = engine::Handle(this)] {
      if (LevelButon* button = self.Get()) button->HideStartButton();
    });
}

void LevelButon::PlayDestroyEffect() {
  engine::Handle<LevelButon> self(this);
  engine::tween::DelayedCall(EFFECT_DELAY, [self] {
    LevelButon* button = self.Get();
    if (!button) return;
    SetActive(button->_destroyParticle, true);
    // Started inside the first callback, so the loop begins DESTROY_LOOP_DELAY after the burst,
    // not after the call. The button may be gone by then, so the handle is checked again.
    engine::tween::DelayedCall(DESTROY_LOOP_DELAY, [self] {
      if (LevelButon* b = self.Get()) SetActive(b->_destroyLoopParticle, true);
    }).SetTarget(*button);
  }).SetTarget(*this);
  // Recorded when the effect is scheduled, not when it has played: leaving the map during the
  // delay does not bring it back on the next visit, which shows the loop at once.
  SaveManager::SetBool(SaveKeys::LEVEL_DESTROY_ANIM.For(_levelName), true);
  SaveManager::Save();
}

void LevelButon::PlayOpenEffect() {
  // The stars grow in once the glass is gone.
  if (UI::Stars* stars = _stars.Get()) stars->SetVisible(false, false);
  engine::Handle<LevelButon> self(this);
  engine::tween::DelayedCall(EFFECT_DELAY, [self] {
    LevelButon* button = self.Get();
    if (!button) return;
    if (Glass* glass = button->_glass.Get()) glass->Crash();
    engine::tween::DelayedCall(OPEN_STARS_DELAY, [self] {
      if (LevelButon* b = self.Get())
        if (UI::Stars* stars = b->_stars.Get()) stars->SetVisible(true, true);
    }).SetTarget(*button);
  }).SetTarget(*this);
  // From now on UpdateState takes the other branch and removes the glass without a crash, even if
  // this one is cut short.
  SaveManager::SetBool(SaveKeys::LEVEL_OPEN_ANIM.For(_levelName), true);
  SaveManager::Save();
}

void LevelButon::OnPointerDown(const engine::PointerEventData& data) {
  _pressed = true;
  // OnPointerUp subtracts this from UnscaledTime, so the press time has to be on that same clock,
  // in seconds.
  _tapTime = data.pressTime;
  _tapPosition = data.pressPosition;
}

void LevelButon::OnPointerUp(const engine::PointerEventData& data) {
  // A release without a press on this button is ignored; _tapTime and _tapPosition would be those
  // of an earlier tap.
  if (!_pressed) return;
  _pressed = false;
  // The clock counts seconds and _correctTapTime milliseconds: a press of 0.25 s gives 250.
  // Reaching the limit exactly already counts as too long.
  const double heldMs = (GetTime().UnscaledTime() - _tapTime) * 1000.0;
  if (heldMs >= _correctTapTime) return;
  // A pointer that has travelled this far was dragging, perhaps to scroll the map, and does not
  // choose the level.
  if (glm::distance(data.position, _tapPosition) >= TAP_MOVE_LIMIT) return;
  if (!IsOpened()) return;
  if (MiniPlayer* walker = _miniPlayer.Get()) walker->MoveTo(*this);
  if (Core::Audio::AudioPlayer* player = Core::Audio::AudioController::CreatePlayer(TAP_SOUND))
    player->SetGroup(Core::Audio::AudioGroup::Sound).Play();
  // This button listens to the event too, so the order matters: raised after ShowStartButton, it
  // would shrink the button just shown.
  OnNeedHideAllStartButtons.Raise();
  ShowStartButton();
}

void LevelButon::StartLevel() {
  OnNeedHideAllStartButtons.Raise();
  // Further taps while the scene is loading must not ask for it again.
  if (_loading) return;
  engine::SceneManager* scenes = GetWorld() ? GetWorld()->Get<engine::SceneManager>() : nullptr;
  if (!scenes) {
    engine::Log::Error("LevelButon: no scene manager to load \"" + _levelName + "\" with");
    return;
  }
  // An unknown scene is refused (and logged) by the manager, and the map stays.
  _loading = static_cast<bool>(scenes->LoadAsync(_levelName));
}

void LevelButon::UnlockLevel() {
  SaveManager::SetBool(SaveKeys::LEVEL_LOCKED.For(_levelName), false);
  // The gold is paid already: keep the unlock whatever happens next.
  SaveManager::Save();
  // Runs after the lock is cleared because IsLocked reads the save; with the previous level
  // completed, it now takes the opened branch.
  UpdateState();
  if (MiniPlayer* walker = _miniPlayer.Get()) walker->MoveTo(*this);
  OnNeedHideAllStartButtons.Raise();
  ShowStartButton();
}

void LevelButon::ScaleButton(const engine::Handle<engine::GameObject>& button, engine::Tween& tween,
                             float scale) {
  // A hide and a show can follow each other within one call, as in OnPointerUp. Ending the first
  // tween lets the last request decide the final scale.
  tween.Kill();
  if (engine::GameObject* b = button.Get())
    tween = engine::tween::Scale(b->GetTransform(), scale, BUTTON_TIME);
}

void LevelButon::MovePrize(float y) {
  // Both buttons move the one label through this tween, so the newest height replaces the one
  // under way.
  _prizeTween.Kill();
  if (engine::RectTransform* prize = _prizeRect.Get())
    _prizeTween = engine::tween::AnchorPosY(*prize, y, BUTTON_TIME);
}

void LevelButon::ShowStartButton() {
  _startShown = true;
  ScaleButton(_startButton, _startTween, 1);
  MovePrize(PRIZE_RAISED);
}

void LevelButon::HideStartButton() {
  _startShown = false;
  ScaleButton(_startButton, _startTween, 0);
  // A lock button still showing keeps the label raised above it.
  if (!_lockShown) MovePrize(PRIZE_LOWERED);
}

void LevelButon::ShowLockButton() {
  _lockShown = true;
  ScaleButton(_lockButton, _lockTween, 1);
  MovePrize(PRIZE_RAISED);
}

void LevelButon::HideLockButton() {
  // Cleared before the label is considered, since HideStartButton reads this flag to decide
  // whether it may lower the label.
  _lockShown = false;
  ScaleButton(_lockButton, _lockTween, 0);
  if (!_startShown) MovePrize(PRIZE_LOWERED);
}

}  // namespace Map
