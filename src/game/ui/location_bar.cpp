/*
 * Shows the player's place within a location and animates the step to the next level. The stored
 * level is read into _currentLevel on Awake and again by GoToNextLevel, and the fill, picture and
 * numbers are all derived from that copy. _isAnimating decides who owns the fill: Update while it
 * is false, the tweens while it is true. Both routes of a step end in AnimToNextLevel, which gives
 * the fill back.
 */
#include "game/ui/location_bar.h"

#include <string>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

namespace UI {

namespace tween = engine::tween;
using engine::Ease;

namespace {

constexpr float kTextIn = 0.35f;
constexpr float kTextIntroScale = 0.9f;
constexpr float kTextBeat = 0.5f;
// An even number of yoyo beats brings the text back to kTextIntroScale before it shrinks away.
constexpr int kTextBeats = 4;
constexpr float kTextOut = 0.5f;
// From the text's arrival to the new location's dots, on real time.
constexpr float kNewLocationDelay = 2;

// The % operator keeps the sign of its left side, so the divisor is added to bring negatives into
// range: -1 with 5 gives (-1 + 5) % 5 = 4.
int PositiveModulo(int value, int divisor) { return (value % divisor + divisor) % divisor; }

int StoredLevel() {
  return Core::Tools::Saves::SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name,
                                                 SaveKeys::CURRENT_LEVEL.defaultValue);
}

}  // namespace

int LocationBar::PlaceInLocation(int level) {
  // Levels count from 1 and dots from 0: level 5 is at dot 4, level 6 at dot 0 of the next
  // location.
  return PositiveModulo(level - 1, LEVELS_IN_LOCATION);
}

int LocationBar::LocationPicture(int level) {
  // The remainder runs over one full cycle of 15 levels, then is cut into fives: level 12 gives 11
  // / 5 = 2, level 16 gives 0 / 5 = 0.
  return PositiveModulo(level - 1, LEVELS_IN_LOCATION * LOCATION_PICTURES) / LEVELS_IN_LOCATION;
}

float LocationBar::GetFillForIndex(int index) const {
  if (index < 0 || index >= LEVELS_IN_LOCATION) return 1;
  const engine::RectTransform* point = _levelPoints[static_cast<std::size_t>(index)].Get();
  const engine::RectTransform* bar = _barRect.Get();
  // A bar with no width would make the division below meaningless, so the fill stays empty.
  if (!point || !bar || bar->Width() <= 0) return 0;
  const float x = point->AnchoredPosition().x;
  // With a width of 40 on a bar 500 wide, dot 0 at x = 0 gives 10 / 500 = 0.02, and a later dot at
  // x = 100 gives 130 / 500 = 0.26.
  const float w = point->Width();
  // Short of the first dot's middle, short of any other dot's right edge.
  const float reach = index == 0 ? x + (w - 20) * 0.5f : x + w - 10;
  return reach / bar->Width();
}

void LocationBar::Awake() {
  _currentLevel = StoredLevel();
  if (engine::Text* text = _newLocationText.Get()) {
    text->SetText("");
    text->GetTransform().SetLocalScale(engine::Vector3(0));
  }
  if (engine::Image* progress = _progress.Get())
    progress->SetFillAmount(GetFillForIndex(PlaceInLocation(_currentLevel)));
  SetIcon();
  SetLevelsName();
}

void LocationBar::Start() {
  if (_debugAnim) StartRoutine(DebugReplay());
}

void LocationBar::Update() {
  // Without this the fill would be put back at the dot each frame, over the running tween.
  if (_isAnimating) return;
  if (engine::Image* progress = _progress.Get())
    progress->SetFillAmount(GetFillForIndex(PlaceInLocation(_currentLevel)));
}

void LocationBar::GoToNextLevel() {
  // A call during a running step is dropped, not queued.
  if (_isAnimating) return;
  _isAnimating = true;
  _currentLevel = StoredLevel();
  // Place 0 means that the new level opens a location, as level 6 does: (6 - 1) % 5 = 0.
  if (PlaceInLocation(_currentLevel) != 0)
    AnimToNextLevel();
  else
    ShowNewLocation();
}

// The strip fills to its end while "New location!!!" comes in; the new location follows.
void LocationBar::ShowNewLocation() {
  if (engine::Image* progress = _progress.Get())
    tween::Fill(*progress, 1, STEP_TIME).SetEase(Ease::InOutSine);
  engine::Text* text = _newLocationText.Get();
  if (!text) {
    // Stands in for the text's arrival, so the sequence goes on at the same pace without a label.
    tween::DelayedCall(kTextIn, engine::Bound(*this, &LocationBar::OnNewLocationShown))
        .SetTarget(*this);
    return;
  }
  text->SetText(NEW_LOCATION_TEXT);
  tween::Scale(text->GetTransform(), kTextIntroScale, kTextIn)
      .OnComplete(engine::Bound(*this, &LocationBar::OnNewLocationShown));
}

void LocationBar::OnNewLocationShown() {
  if (engine::Text* text = _newLocationText.Get())
    tween::Scale(text->GetTransform(), 1.0f, kTextBeat)
        .SetLoops(kTextBeats, engine::LoopType::Yoyo)
        .OnComplete(engine::Bound(*text, [](engine::Text& label) {
          tween::Scale(label.GetTransform(), 0.0f, kTextOut);
        }));
  // Timed apart from the text's tweens, so the step also completes when there is no label.
  tween::DelayedCall(kNewLocationDelay, engine::Bound(*this,
                                                      [](LocationBar& bar) {
                                                        // The fill runs back from the full strip to the
                                                        // first dot while the picture and numbers change at
                                                        // once.
                                                        bar.AnimToNextLevel();
                                                        bar.SetIcon();
                                                        bar.SetLevelsName();
                                                      }))
      .SetTarget(*this);
}

void LocationBar::AnimToNextLevel() {
  engine::Image* progress = _progress.Get();
  if (!progress) {
    // No tween will end here to clear the flag, and while it is set GoToNextLevel does nothing.
    _isAnimating = false;
    return;
  }
  tween::Fill(*progress, GetFillForIndex(PlaceInLocation(_currentLevel)), STEP_TIME)
      .SetEase(Ease::InOutSine)
      .OnComplete(engine::Bound(*this, [](LocationBar& bar) { bar._isAnimating = false; }));
}

void LocationBar::SetIcon() {
  const auto shown = static_cast<std::size_t>(LocationPicture(_currentLevel));
  for (std::size_t i = 0; i < _icons.size(); ++i)
    if (engine::GameObject* icon = _icons[i].Get()) icon->SetActive(i == shown);
}

void LocationBar::SetLevelsName() {
  // Level 7 is at place 1, so first is 6 and the labels read 6 to 10.
  const int first = _currentLevel - PlaceInLocation(_currentLevel);
  for (int i = 0; i < LEVELS_IN_LOCATION; ++i)
    if (engine::Text* label = _levelName[static_cast<std::size_t>(i)].Get())
      label->SetText(std::to_string(first + i));
}

engine::Routine LocationBar::DebugReplay() {
  while (_debugAnim) {
    co_await engine::WaitForSeconds{DEBUG_REPLAY_TIME};
    // Checked again because the flag may have been cleared during the wait.
    if (_debugAnim) GoToNextLevel();
  }
}

}  // namespace UI
