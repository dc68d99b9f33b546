/*
 * Keeps two tables per id, registered and completed, and derives counts and percentages from them
 * on demand.
 */
#include "game/ui/kill_counters.h"

namespace UI {

namespace {

// One more under the id, which starts at 1.
void CountOne(std::map<std::string, int, std::less<>>& counts, std::string_view id) {
  auto it = counts.find(id);
  if (it == counts.end())
    counts.emplace(id, 1);
  else
    ++it->second;
}

}  // namespace

void KillCounters::Add(std::string_view id) { CountOne(_counterElements, id); }

void KillCounters::Complete(std::string_view id) {
  // The check keeps every completed id among the registered ones. Completions are not capped by
  // the number registered.
  if (_counterElements.contains(id)) CountOne(_completedCounterElements, id);
}

int KillCounters::Count(std::string_view id) const {
  if (!_counterElements.contains(id)) return 0;
  auto done = _completedCounterElements.find(id);
  return done == _completedCounterElements.end() ? 0 : done->second;
}

int KillCounters::Progress(std::string_view id) const {
  auto registered = _counterElements.find(id);
  auto done = _completedCounterElements.find(id);
  if (registered == _counterElements.end() || done == _completedCounterElements.end()) return 0;
  // A registered count is at least 1, so the division is never by zero. One of three gives 33.
  return static_cast<int>(static_cast<float>(done->second) /
                          static_cast<float>(registered->second) * 100);
}

}  // namespace UI
