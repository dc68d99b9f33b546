/*
 * Turns reports of registered and destroyed objects into shares and moves the bar to match.
 * AddElement and CompleteElement put object keys into sets, so a repeated report counts once;
 * CompleteElement then runs RecalculatePercent, which restarts the fill, may enable the animator
 * and raises the events. The named counters run beside this and do not move the bar. Awake makes a
 * bar current, so it has to run before the elements register.
 */
#include "game/ui/progress_bar.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/city/level/level_manager.h"

namespace UI {

using Game::LevelManager;

namespace {

// The sets hold ids rather than pointers, so a key stays usable once its object is gone.
std::uint64_t KeyOf(const engine::GameObject& object) { return engine::Key(object.Id()); }

float Ratio(std::size_t part, std::size_t whole) {
  return whole == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(whole);
}

}  // namespace

void ProgressBar::AddElement(const engine::GameObject& progressElement, bool isPercentElement) {
  ProgressBar* bar = Current();
  if (!bar) return;
  const std::uint64_t key = KeyOf(progressElement);
  bar->_objects.insert(key);
  if (isPercentElement) bar->_percentObjects.insert(key);
}

void ProgressBar::CompleteElement(const engine::GameObject& progressElement,
                                  bool isPercentElement) {
  ProgressBar* bar = Current();
  if (!bar) return;
  const std::uint64_t key = KeyOf(progressElement);
  // Only registered keys get in, so the destroyed elements stay a subset and their share cannot
  // pass 1.
  if (bar->_objects.contains(key)) bar->_destroyedObjects.insert(key);
  if (isPercentElement && bar->_percentObjects.contains(key))
    bar->_destroyedPercentObjects.insert(key);
  bar->RecalculatePercent();
}

void ProgressBar::AddCounterElement(std::string_view id) {
  if (ProgressBar* bar = Current()) bar->_counters.Add(id);
}

void ProgressBar::CompleteCounterElement(std::string_view id) {
  if (ProgressBar* bar = Current()) bar->_counters.Complete(id);
}

int ProgressBar::GetCounterCount(std::string_view id) {
  const ProgressBar* bar = Current();
  return bar ? bar->_counters.Count(id) : 0;
}

int ProgressBar::GetCounterProgress(std::string_view id) {
  const ProgressBar* bar = Current();
  return bar ? bar->_counters.Progress(id) : 0;
}

int ProgressBar::Percent() const {
  if (_percentObjects.empty()) return 0;
  // Multiplying first keeps the whole-number division useful: 1 of 3 gives 100 / 3 = 33, where
  // dividing first would give 0.
  return static_cast<int>(_destroyedPercentObjects.size() * 100 / _percentObjects.size());
}

float ProgressBar::Progress() const {
  return Ratio(_destroyedPercentObjects.size(), _percentObjects.size());
}

float ProgressBar::DestructProgress() const {
  return Ratio(_destroyedObjects.size(), _objects.size());
}

void ProgressBar::Awake() {
  _current = this;
  if (engine::Image* fill = _fillMask.Get()) fill->SetFillAmount(0);
  LayOutMarks();
}

// The mark stands at the win share of a bar that ends at the chest share.
void ProgressBar::LayOutMarks() {
  const float chest = LevelManager::ProgresForChest();
  // A win share of 0.6 and a chest share of 0.8 put the mark at 0.75 of the bar; a chest share of
  // zero puts it at the end.
  const float r = chest > 0 ? LevelManager::ProgressForComplete() / chest : 1.0f;
  if (engine::RectTransform* mark = _finishMark.Get()) {
    mark->SetAnchors({r, mark->AnchorMin().y}, {r, mark->AnchorMax().y});
    mark->SetAnchoredPosition({0, 0});
  }
  if (engine::RectTransform* line = _toFinishLine.Get()) {
    line->SetAnchors({0, 0}, {r, 1});
    line->SetSizeDelta({0, 0});
  }
  if (engine::RectTransform* line = _toChestLine.Get()) {
    line->SetAnchors({r, 0}, {1, 1});
    line->SetSizeDelta({0, 0});
  }
}

void ProgressBar::RecalculatePercent() {
  const float progress = Progress();
  const float chest = LevelManager::ProgresForChest();
  // With a chest share of 0.8, progress 0.4 fills half the bar and 0.9 is held at full.
  const float target = std::clamp(chest > 0 ? progress / chest : 1.0f, 0.0f, 1.0f);
  if (engine::Image* fill = _fillMask.Get()) {
    _fillTween.Kill();
    // The time follows the distance, so every run has the same average speed: from 0.2 to 0.5
    // takes 0.3 * 5 = 1.5 seconds.
    _fillTween = engine::tween::Fill(*fill, target,
                                     std::max(0.0f, target - fill->FillAmount()) * FULL_BAR_TIME);
  }
  if (engine::Animator* reached = _progressAnimation.Get();
      reached && !reached->IsEnabled() && progress >= LevelManager::ProgressForComplete())
    reached->SetEnabled(true);
  OnProgressChanged.Raise(progress);
  // Without the empty test, a level with no percent elements would complete at 0 == 0.
  if (!_percentObjects.empty() && _destroyedPercentObjects.size() == _percentObjects.size())
    OnComplete.Raise();
}

void ProgressBar::OnDestroy() { _fillTween.Kill(); }

}  // namespace UI
