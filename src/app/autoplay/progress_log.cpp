/*
 * Writes one stamped line per call and flushes it, so a crash loses no line already told.
 */
#include "app/autoplay/progress_log.h"

#include "engine/core/time.h"

namespace app::autoplay {

void ProgressLog::Line(std::string_view text) const {
  // The length is passed along because a string_view need not end in a zero.
  std::fprintf(out_, "[%7.2f s] %.*s\n", time_.UnscaledTime(), static_cast<int>(text.size()),
               text.data());
  std::fflush(out_);
}

}  // namespace app::autoplay
