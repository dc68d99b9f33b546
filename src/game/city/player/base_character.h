#pragma once
// The monster's body, on the monster root beside its BoostersController. When it comes alive it
// switches on the model of the summoned monster (the run value "CurrentMonster", or _debugMonster
// with _usDebug) among _monstres, one model per catalogue monster in catalogue order, and the
// others off.
//
// Every physics step it reads the floating joystick: a released stick (or one deflected less than
// 0.01 on both axes) halts the monster at once; a held one accelerates it from rest to Speed over
// _speedAcceleration seconds in the stick's direction, turns it that way over 0.5 s, keeps it on
// the ground below it, and runs its "IsRun" animation. Stuck against something for 0.5 s of
// steering, a model with a melee attack swings by itself. While the melee attack swings the body
// moves slower by the attack's SpeedDecreaserWhenAttack. The tower-defence level's pause and
// finish flags halt it; Stop() ends its movement for good.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/floating_joystick.h"
#include "game/city/player/boosters_controller.h"
#include "game/city/player/ending_actors.h"
#include "game/city/player/monster_info.h"

namespace engine {
class NavigationWorld;
}

namespace Game::Player {

class BaseCharacter : public EndingMonster {
 public:
  // Deflections below this on both axes are no input; speeds below are standing still.
  static constexpr float INPUT_THRESHOLD = 0.01f;
  static constexpr float STUCK_DISTANCE = 0.01f;
  static constexpr float TURN_TIME = 0.5f;
  // The ground ray starts this far above the body's feet.
  static constexpr float GROUND_RAY_LIFT = 0.1f;

  static void Fields(engine::FieldList<BaseCharacter>& f) {
    f.Add("_rigidbody", &BaseCharacter::_rigidbody);
    f.Add("_joystick", &BaseCharacter::_joystick);
    f.Add("_speedAcceleration", &BaseCharacter::_speedAcceleration);
    f.Add("_boosterController", &BaseCharacter::_boosterController);
    f.Add("_monstres", &BaseCharacter::_monstres);
    f.Add("_usDebug", &BaseCharacter::_usDebug);
    f.Add("_debugMonster", &BaseCharacter::_debugMonster);
  }

  // The joystick is held (its floating background is shown).
  bool IsMoving() const;
  Game::Player::BoostersController* BoostersController() const { return _boosterController.Get(); }
  // The active model; null before the body comes alive or with a bad model index.
  Game::Player::MonsterInfo* MonsterInfo() const { return _monsterInfo.Get(); }
  float Size() const;
  float Speed() const;
  float CurrentSpeed() const { return _currentSpeed; }
  // Stop() has run: the body stays where it is for the rest of the level.
  bool IsStopped() const { return _isStoped; }

  // Ends movement for good: "IsRun" off, the body frozen, the melee attack gone.
  void Stop() override;
  // The end of a level: the win and fail sequences stop the monster through these.
  void StopBoosters() override;
  void StopAttacks() override;
  engine::GameObject* ActiveModel() override;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  // The turn toward the steering direction, restarted by every steering step: a 0.5 s out-quad
  // turn from where the body faces, kept here rather than in a tween so that steering makes no
  // new animation object every physics step.
  struct Turn {
    engine::Quaternion from{1, 0, 0, 0};
    engine::Quaternion to{1, 0, 0, 0};
    float elapsed = 0;
    bool running = false;
  };

  void ChooseModel();
  void Halt();
  void SetIsRun(bool run);
  void TurnTo(float yawDegrees);
  engine::Vector3 BodyPosition() const;
  MeleeAttack* Melee() const;

  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<engine::FloatingJoystick> _joystick;
  float _speedAcceleration = 0.5f;
  engine::Handle<Game::Player::BoostersController> _boosterController;
  std::vector<engine::Handle<Game::Player::MonsterInfo>> _monstres;
  bool _usDebug = false;
  int _debugMonster = 0;
  float _currentSpeed = 0;
  bool _isStoped = false;
  Turn _rotationTween;
  engine::Handle<Game::Player::MonsterInfo> _monsterInfo;
  engine::Vector3 _lastPosition{0};
  float _stopedTimer = 0;
  // What "IsRun" was last set to, so the animator hears only changes.
  bool _isRun = false;
  // The world's navigation, told where the monster is each frame (a service outlives its scenes).
  engine::NavigationWorld* _navigation = nullptr;
};

}  // namespace Game::Player
