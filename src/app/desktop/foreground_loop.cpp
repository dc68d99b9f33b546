/*
 * Turns focus notices into a decision about stepping: Notice flips the background state, and
 * NextFrame, asked before a step, refuses it or gives its length.
 */
#include "app/desktop/foreground_loop.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace app {

// last_ starts one frame back, so a first NextFrame at the same `now` gives frameSeconds, not
// zero.
ForegroundLoop::ForegroundLoop(engine::World& world, double now, double frameSeconds)
    : world_(world), frameSeconds_(frameSeconds), last_(now - frameSeconds) {}

void ForegroundLoop::Notice(engine::WindowNotice notice) {
  if (notice == engine::WindowNotice::Quit) return;
  const bool background = notice == engine::WindowNotice::FocusLost;
  // A repeated notice stops here, so the world hears of a change once.
  if (background == background_) return;
  background_ = background;
  world_.OnApplicationFocus.Raise(!background);
  if (!pauses_) return;
  if (!background) resumed_ = true;
  engine::Log::Info(background ? "the game went to the background: paused"
                               : "the game is back in the foreground");
  if (engine::AudioSystem* audio = world_.Get<engine::AudioSystem>())
    audio->SetSuspended(background);
}

bool ForegroundLoop::NextFrame(double now, float& delta) {
  if (background_ && pauses_) return false;
  delta = static_cast<float>(resumed_ ? frameSeconds_ : now - last_);
  resumed_ = false;
  last_ = now;
  return true;
}

}  // namespace app
