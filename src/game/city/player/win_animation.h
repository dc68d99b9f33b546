#pragma once
// The monster's victory, played once when the level is won: its boosters stop at once; half a
// second later its attacks end, the camera leaves the follow and flies to _cameraPosition (one
// unit higher for the "[Gargoyle]"), the in-level interface fades out, the monster stops at 30 %
// of the flight and plays "OnWin" when the camera lands; the explosions go off 0.3 s later and
// the win panel opens 1.5 s after "OnWin" with the level's progress and the coins picked up.
//
// The sequence's object is brought to where the monster stands as it starts, so the camera
// point, a child of it, frames the monster wherever the level ends. Without a monster or a
// camera the sequence still opens the panel on time.

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/city/player/ending_sequence.h"

namespace Game::Player {

class WinAnimation : public EndingSequence {
 public:
  static constexpr float START_DELAY = 0.5f;
  static constexpr float STOP_AT = 0.3f;  // of the flight
  static constexpr float EXPLOSIONS_DELAY = 0.3f, PANEL_DELAY = 1.5f;
  static constexpr const char* ON_WIN = "OnWin";
  static constexpr const char* RAISED_MODEL = "[Gargoyle]";

  static void Fields(engine::FieldList<WinAnimation>& f) {
    SharedFields(f);
    f.Add("_cameraPosition", &WinAnimation::_cameraPosition);
    f.Add("_explosions", &WinAnimation::_explosions);
  }

  void Show() override;

 private:
  void Celebrate();
  void PlayWin();
  void ShowPanel();

  engine::Handle<engine::GameObject> _cameraPosition;
  std::vector<engine::Handle<engine::GameObject>> _explosions;
};

}  // namespace Game::Player
