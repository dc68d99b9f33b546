#pragma once
// The tower-defence level's kill counters ("swat", "cars", "tanks"): the attackers register and
// complete them, the win screen reads them. The static operations act on the counter that came
// alive last and do nothing without one; the rules are the city progress bar's.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "game/ui/kill_counters.h"

namespace TD {

class ProgressCounter : public engine::Component {
 public:
  static constexpr const char* SWAT = "swat";
  static constexpr const char* CARS = "cars";
  static constexpr const char* TANKS = "tanks";

  static void AddCounterElement(std::string_view id);
  // Ignored for an id never added.
  static void CompleteCounterElement(std::string_view id);
  // Completed elements of the counter; 0 for an unknown id.
  static int GetCounterCount(std::string_view id);
  // Completed of registered x 100, truncated; 0 for an unknown id.
  static int GetCounterProgress(std::string_view id);

  // The counter the static operations act on, or nullptr.
  static ProgressCounter* Current() { return _current.Get(); }
  // For tests: no current counter.
  static void Reset() { _current = nullptr; }

  void Awake() override;

 private:
  UI::KillCounters _counters;

  static inline engine::Handle<ProgressCounter> _current;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace TD
