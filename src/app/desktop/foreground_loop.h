#pragma once
// The game in the background: the window lost its focus or was minimised, or the phone sent the app
// away. Until it comes back the world does not step, so no timer, tween, countdown or crowd moves;
// the sound device holds every voice; and the world hears that the focus went (the game saves
// then). Back in the foreground, the first frame is one ordinary frame long however long the
// pause was, so nothing jumps.

#include "engine/backends/sdl_gl/desktop.h"
#include "engine/core/world.h"

namespace app {

class ForegroundLoop {
 public:
  ForegroundLoop(engine::World& world, double now, double frameSeconds);

  // A focus notice from the window; Quit is not the loop's business.
  void Notice(engine::WindowNotice notice);
  // Off: the focus notices still reach the world (the game saves), but every frame runs.
  void SetPausesInBackground(bool pauses) { pauses_ = pauses; }
  bool InBackground() const { return background_; }
  // What the next frame steps the world by; false while in the background (no step at all).
  bool NextFrame(double now, float& delta);

 private:
  engine::World& world_;
  double frameSeconds_;
  double last_;
  bool pauses_ = true;
  bool background_ = false;
  bool resumed_ = false;
};

}  // namespace app
