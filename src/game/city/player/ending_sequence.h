#pragma once
// What the win and the fail sequences share: the in-level interface they fade out, the coin
// counter and the progress bar their panels are paid from, the monster (its own field, or the
// scene's when that is empty) and the camera that leaves its follow to fly.

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "game/city/level/level_actors.h"
#include "game/city/player/ending_actors.h"
#include "game/ui/add_money_panel.h"
#include "game/ui/progress_bar.h"

namespace Game::Player {

class EndingSequence : public LevelEndSequence {
 public:
  static constexpr float UI_FADE = 0.5f;

  template <class T>
  static void SharedFields(engine::FieldList<T>& f) {
    f.Add("_gameUI", &EndingSequence::_gameUI);
    f.Add("_moneyCounter", &EndingSequence::_moneyCounter);
    f.Add("_progressBar", &EndingSequence::_progressBar);
    f.Add("_player", &EndingSequence::_player);
    f.Add("_camera", &EndingSequence::_camera);
  }

 protected:
  // Starts the sequence once: false when it has run already. Finds the monster when no field
  // names it and brings the sequence's stage to where it stands.
  bool Begin();
  EndingMonster* Monster() { return _player.Get(); }
  engine::GameObject* Model();
  // The camera, out of its follow; null in a level without one.
  engine::Transform* FreeCamera();
  void HideInterface();
  float Progress() const;
  int Money() const;

 private:
  engine::Handle<engine::CanvasGroup> _gameUI;
  engine::Handle<UI::AddMoneyPanel> _moneyCounter;
  engine::Handle<UI::ProgressBar> _progressBar;
  engine::Handle<EndingMonster> _player;
  engine::Handle<CameraFollow> _camera;
  bool _begun = false;
};

}  // namespace Game::Player
