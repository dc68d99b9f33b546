#pragma once
// Named kill counters of a level ("stickmens", "swat", "tanks", ...): each actor registers its
// counter once when it comes alive and completes it when it dies. The city's progress bar and the
// tower-defence level's counter keep one table each, with the same rules.

#include <map>
#include <string>
#include <string_view>

namespace UI {

class KillCounters {
 public:
  void Add(std::string_view id);
  // Ignored for an id never added.
  void Complete(std::string_view id);
  // Completed elements of the counter; 0 for an id never added.
  int Count(std::string_view id) const;
  // Completed of registered x 100, truncated; 0 for an id never added or never completed.
  int Progress(std::string_view id) const;

 private:
  std::map<std::string, int, std::less<>> _counterElements;
  std::map<std::string, int, std::less<>> _completedCounterElements;
};

}  // namespace UI
