#pragma once
// The destruction progress of a city level. The level's crowds, gold stickmen, SWAT units and
// buildings register themselves as elements when they come alive and report when they are
// destroyed: percent elements count towards Progress, every element towards DestructProgress.
// Beside the shares it keeps named kill counters ("stickmens", "gold_stickmens", "swat",
// "buildings") for the result panels.
//
// The bar's fill shows Progress against the chest share (full at ProgresForChest), with a mark at
// the win share. After every completion OnProgressChanged is raised with Progress, and OnComplete
// whenever Progress is exactly 1 (every percent element destroyed).
//
// The static operations act on the bar that came alive last and do nothing (or answer 0) while
// there is none. Elements are never removed: a destroyed object still counts as destroyed.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/kill_counters.h"

namespace UI {

class ProgressBar : public engine::Component {
 public:
  // Seconds the fill takes to run the whole bar.
  static constexpr float FULL_BAR_TIME = 5;

  static constexpr const char* STICKMENS = "stickmens";
  static constexpr const char* GOLD_STICKMENS = "gold_stickmens";
  static constexpr const char* SWAT = "swat";
  static constexpr const char* BUILDINGS = "buildings";

  static void Fields(engine::FieldList<ProgressBar>& f) {
    f.Add("_fillMask", &ProgressBar::_fillMask);
    f.Add("_finishMark", &ProgressBar::_finishMark);
    f.Add("_toFinishLine", &ProgressBar::_toFinishLine);
    f.Add("_toChestLine", &ProgressBar::_toChestLine);
    f.Add("_progressAnimation", &ProgressBar::_progressAnimation);
  }

  engine::Event<> OnComplete;
  engine::Event<float> OnProgressChanged;

  // Registers an element once; a percent element also counts towards Progress.
  static void AddElement(const engine::GameObject& progressElement, bool isPercentElement);
  // Marks a registered element destroyed (once), then recalculates, whether or not anything
  // changed.
  static void CompleteElement(const engine::GameObject& progressElement, bool isPercentElement);
  static void AddCounterElement(std::string_view id);
  // Ignored for an id never added.
  static void CompleteCounterElement(std::string_view id);
  // Completed elements of the counter; 0 for an unknown id.
  static int GetCounterCount(std::string_view id);
  // Completed of registered x 100, truncated; 0 for an unknown id.
  static int GetCounterProgress(std::string_view id);

  // The bar the static operations act on, or nullptr.
  static ProgressBar* Current() { return _current.Get(); }
  // For tests: no current bar.
  static void Reset() { _current = nullptr; }

  // Destroyed of registered percent elements x 100, truncated; 0 without percent elements.
  int Percent() const;
  // Destroyed of registered percent elements, 0..1; 0 without percent elements.
  float Progress() const;
  // Destroyed of all registered elements, 0..1; 0 without elements.
  float DestructProgress() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  using Elements = std::unordered_set<std::uint64_t>;

  void RecalculatePercent();
  void LayOutMarks();

  engine::Handle<engine::Image> _fillMask;
  engine::Handle<engine::RectTransform> _finishMark;
  engine::Handle<engine::RectTransform> _toFinishLine;
  engine::Handle<engine::RectTransform> _toChestLine;
  engine::Handle<engine::Animator> _progressAnimation;

  // Elements by object identity.
  Elements _objects;
  Elements _destroyedObjects;
  Elements _percentObjects;
  Elements _destroyedPercentObjects;
  KillCounters _counters;
  engine::Tween _fillTween;

  static inline engine::Handle<ProgressBar> _current;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace UI
