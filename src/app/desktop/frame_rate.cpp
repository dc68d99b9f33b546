/*
 * Sums frame lengths until they make up a second, then publishes that second's figures and starts
 * again from zero.
 */
#include "app/desktop/frame_rate.h"

#include <algorithm>
#include <cstdio>

namespace app {

bool FrameRate::Add(double seconds) {
  // Negated so that NaN fails too; once added, it would stay in counted_.
  if (!(seconds >= 0)) return false;
  counted_ += seconds;
  ++frames_;
  longest_ = std::max(longest_, seconds);
  if (counted_ < 1.0) return false;
  // Divides by the real sum: 50 frames over 1.02 s give 49.0.
  framesPerSecond_ = frames_ / counted_;
  longestFrame_ = longest_;
  counted_ = 0;
  frames_ = 0;
  longest_ = 0;
  return true;
}

void PrintFrameRate(const FrameRate& rate) {
  std::printf("fps %.1f, longest frame %.1f ms\n", rate.FramesPerSecond(),
              rate.LongestFrame() * 1000.0);
  std::fflush(stdout);
}

}  // namespace app
