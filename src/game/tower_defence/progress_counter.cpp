/*
 * Forwards the static operations to the kill counters of the current instance, looked up anew on
 * each call; without one, changes are dropped and both reads give 0.
 */
#include "game/tower_defence/progress_counter.h"

namespace TD {

// A later instance replaces this one.
void ProgressCounter::Awake() { _current = this; }

void ProgressCounter::AddCounterElement(std::string_view id) {
  if (ProgressCounter* counter = Current()) counter->_counters.Add(id);
}

void ProgressCounter::CompleteCounterElement(std::string_view id) {
  if (ProgressCounter* counter = Current()) counter->_counters.Complete(id);
}

int ProgressCounter::GetCounterCount(std::string_view id) {
  const ProgressCounter* counter = Current();
  return counter ? counter->_counters.Count(id) : 0;
}

int ProgressCounter::GetCounterProgress(std::string_view id) {
  const ProgressCounter* counter = Current();
  return counter ? counter->_counters.Progress(id) : 0;
}

}  // namespace TD
