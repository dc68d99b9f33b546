#pragma once
// The frame rate over whole seconds: frames are added with their length, and once a second's
// worth has been counted its figures are ready (frames a second and the longest frame) and the
// next second starts. Nothing is allocated.

namespace app {

class FrameRate {
 public:
  // Adds a frame of this many seconds; true when it completes a second.
  bool Add(double seconds);

  // Of the last completed second.
  double FramesPerSecond() const { return framesPerSecond_; }
  double LongestFrame() const { return longestFrame_; }

 private:
  double counted_ = 0;
  int frames_ = 0;
  double longest_ = 0;
  double framesPerSecond_ = 0;
  double longestFrame_ = 0;
};

// The line --fps prints for a completed second, on the standard output at once:
// "fps 59.8, longest frame 18.1 ms".
void PrintFrameRate(const FrameRate& rate);

}  // namespace app
