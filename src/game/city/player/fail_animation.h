#pragma once
// The monster's defeat, played once when the level is lost. Everything the monster does stops at
// once; its model moves (keeping its place in the world) onto the stage's _playerPosition, the
// camera leaves the follow and flies to the left point when the stage is turned past 180 degrees
// of yaw, else to the right one, and stays there as a child of it; the in-level interface fades
// out. The stage's animator takes "OnStart" at once and "OnAttack" when the camera lands; its
// animation calls ActivatePlayerAttack (the model plays "OnFail"), PlayAttack (the swing's sound)
// and last ShowFinishUI, which opens the fail panel with the coins picked up.
//
// The figure _hero keeps a world scale of one whatever it is attached to. Without an animator
// the panel opens as soon as the camera lands.

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/city/player/ending_sequence.h"

namespace Game::Player {

class FailAnimation : public EndingSequence {
 public:
  static constexpr const char* ON_START = "OnStart";
  static constexpr const char* ON_ATTACK = "OnAttack";
  static constexpr const char* ON_FAIL = "OnFail";
  static constexpr const char* SWING_SOUND = "Arm Swing, Whoosh 6";

  static void Fields(engine::FieldList<FailAnimation>& f) {
    SharedFields(f);
    f.Add("_animator", &FailAnimation::_animator);
    f.Add("_playerPosition", &FailAnimation::_playerPosition);
    f.Add("_hero", &FailAnimation::_hero);
    f.Add("_leftCameraPosition", &FailAnimation::_leftCameraPosition);
    f.Add("_rightCameraPosition", &FailAnimation::_rightCameraPosition);
  }

  void Show() override;
  // Called by the staged animation.
  void ActivatePlayerAttack();
  void PlayAttack();
  void ShowFinishUI();

  void LateUpdate() override;

 private:
  void OnCameraArrived();

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::GameObject> _playerPosition;
  engine::Handle<engine::GameObject> _hero;
  engine::Handle<engine::GameObject> _leftCameraPosition;
  engine::Handle<engine::GameObject> _rightCameraPosition;
  engine::Handle<engine::GameObject> _cameraPoint;
  bool _panelShown = false;
};

}  // namespace Game::Player
