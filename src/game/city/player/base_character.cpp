/*
 * Moves the player's monster by joystick and shows the model chosen for the run. FixedUpdate turns
 * the stick into a body velocity and a target rotation, which Update then eases towards between
 * physics steps. It also notices when the monster is pushing without getting anywhere and starts a
 * forced melee attack. Halt is a pause that the next step with input undoes, while Stop freezes
 * the body and removes the melee attack for good.
 */
#include "game/city/player/base_character.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics.h"
#include "engine/tween/ease.h"
#include "game/core/save/buffer_manager.h"
#include "game/progress/save_keys.h"
#include "game/tower_defence/td_level_state.h"

namespace Game::Player {

void BaseCharacter::Awake() {
  _navigation = GetWorld() ? GetWorld()->Get<engine::NavigationWorld>() : nullptr;
  ChooseModel();
}

void BaseCharacter::ChooseModel() {
  const int index = _usDebug
                        ? _debugMonster
                        : Core::Tools::BufferManager::Get<int>(BufferKeys::CURRENT_MONSTER.name);
  // A bad index is only logged: the loop below then switches every model off and chooses none, so
  // Melee returns null and the animator calls are skipped.
  if (index < 0 || index >= static_cast<int>(_monstres.size()))
    engine::Log::Error(engine::Log::Cat(DescribeForFields(*this), ": monster ", index,
                                        " is not one of the ", _monstres.size(), " models"));
  for (std::size_t i = 0; i < _monstres.size(); ++i)
    if (Game::Player::MonsterInfo* model = _monstres[i].Get()) {
      const bool chosen = static_cast<int>(i) == index;
      model->GetGameObject().SetActive(chosen);
      if (chosen) _monsterInfo = model;
    }
  // Gives the stuck check in FixedUpdate a real starting point to measure from.
  _lastPosition = BodyPosition();
}

bool BaseCharacter::IsMoving() const {
  const engine::FloatingJoystick* joystick = _joystick.Get();
  return joystick && joystick->IsHeld();
}

float BaseCharacter::Size() const {
  const Game::Player::BoostersController* boosters = _boosterController.Get();
  return boosters ? boosters->Size() : 0;
}

float BaseCharacter::Speed() const {
  const Game::Player::BoostersController* boosters = _boosterController.Get();
  return boosters ? boosters->Speed() : 0;
}

MeleeAttack* BaseCharacter::Melee() const {
  const Game::Player::MonsterInfo* model = _monsterInfo.Get();
  return model ? model->normalAttackController.Get() : nullptr;
}

engine::Vector3 BaseCharacter::BodyPosition() const {
  const engine::Rigidbody* body = _rigidbody.Get();
  return body ? body->GetTransform().Position() : GetTransform().Position();
}

// The animator is told only when the state changes, so FixedUpdate can call this on every step.
void BaseCharacter::SetIsRun(bool run) {
  if (run == _isRun) return;
  _isRun = run;
  if (const Game::Player::MonsterInfo* model = _monsterInfo.Get())
    if (engine::Animator* animator = model->animator.Get())
      animator->SetBool(Game::Player::MonsterInfo::IS_RUN, run);
}

void BaseCharacter::Halt() {
  _currentSpeed = 0;
  SetIsRun(false);
  if (engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(engine::Vector3(0));
}

// Restarts the turn from the present rotation, so a change of direction halfway through does not
// make the monster jump.
void BaseCharacter::TurnTo(float yawDegrees) {
  _rotationTween.from = GetTransform().Rotation();
  _rotationTween.to = engine::math::Euler(0, yawDegrees, 0);
  _rotationTween.elapsed = 0;
  _rotationTween.running = true;
}

void BaseCharacter::FixedUpdate() {
  // Tested before _isStoped, so a finished or paused level zeroes the velocity on each step.
  if (TD::LevelState::IsFinished() || TD::LevelState::IsPaused()) return Halt();
  if (_isStoped) return;
  const engine::FloatingJoystick* joystick = _joystick.Get();
  engine::Rigidbody* body = _rigidbody.Get();
  if (!joystick || !body || !joystick->IsHeld()) return Halt();
  float h = joystick->Horizontal();
  float v = joystick->Vertical();
  if (std::abs(h) < INPUT_THRESHOLD && std::abs(v) < INPUT_THRESHOLD) return Halt();

  const float dt = GetTime().FixedDeltaTime();
  const float speed = Speed();
  // The part of full speed gained in one step: with _speedAcceleration 0.5 and a step of 0.02 it
  // is 0.04, so full speed takes 25 steps, or half a second. At zero or below, full speed comes at
  // once.
  const float acceleration = _speedAcceleration > 0 ? dt / _speedAcceleration : 1.0f;
  // The upper bound also brings the monster down at once when the boosters' speed drops.
  _currentSpeed = engine::math::Clamp(_currentSpeed + acceleration * speed, 0.0f, speed);
  // Only the stick's direction counts, not how far it is pushed: (0.3, 0.4) has length 0.5 and
  // becomes (0.6, 0.8).
  const float length = std::sqrt(h * h + v * v);
  if (length > 1e-5f) {
    h /= length;
    v /= length;
  } else {
    h = v = 0;
  }
  // With h as the first argument the yaw is measured from the z axis: straight up on the stick
  // gives 0 degrees, right gives 90.
  TurnTo(std::atan2(h, v) * engine::math::kRad2Deg);

  const engine::Vector3 position = BodyPosition();
  MeleeAttack* melee = Melee();
  if (melee && melee->IsAttacking()) {
    // Keeps the position current during an attack, so the stuck check resumes from where the
    // attack left the monster.
    _lastPosition = position;
    const float slow =
        melee->SpeedDecreaserWhenAttack() > 0 ? melee->SpeedDecreaserWhenAttack() : 1;
    // An attack divides the whole velocity, so a decreaser of 2 halves it. Height is drawn towards
    // y = 0 here, without the ground ray used below.
    body->SetVelocity(
        engine::Vector3(h * _currentSpeed, -position.y * _currentSpeed, v * _currentSpeed) / slow);
    return;
  }
  if (melee && glm::length(position - _lastPosition) < STUCK_DISTANCE) {
    // The timer gains twice the step, so it reaches 1 after about half a second of being stuck.
    // Any step that covers STUCK_DISTANCE sets it back to 0.
    _stopedTimer += 2 * dt;
    if (_stopedTimer >= 1) {
      _stopedTimer = 0;
      SetIsRun(false);
      melee->StartForcedAttack();
    }
  } else {
    _stopedTimer = 0;
    SetIsRun(true);
  }
  _lastPosition = position;
  engine::RaycastHit ground;
  // Ground height under the monster, with 0 standing in when the ray hits nothing. The ray starts
  // above the position so that a body slightly below the surface can still find it.
  const float g =
      engine::Physics::Raycast(
          engine::Ray{position + engine::Vector3(0, GROUND_RAY_LIFT, 0), {0, -1, 0}}, ground)
          ? ground.point.y
          : 0.0f;
  // The vertical speed grows with the distance to the ground: at speed 5 and 0.1 above it, it is
  // -0.5, which settles the body without a jump.
  body->SetVelocity({h * _currentSpeed, _currentSpeed * (g - position.y), v * _currentSpeed});
}

void BaseCharacter::Update() {
  // The crowds avoid each other in full only around the monster; far away they move cheaper.
  if (_navigation) _navigation->SetCrowdFocus(BodyPosition());
  if (!_rotationTween.running || _isStoped) return;
  _rotationTween.elapsed += GetTime().DeltaTime();
  // Clamped so that a long frame ends the turn at its target instead of running past it.
  const float t = engine::math::Clamp01(_rotationTween.elapsed / TURN_TIME);
  GetTransform().SetRotation(engine::math::Slerp(_rotationTween.from, _rotationTween.to,
                                                 engine::EaseValue(engine::kDefaultEase, t)));
  if (t >= 1) _rotationTween.running = false;
}

void BaseCharacter::StopBoosters() {
  if (Game::Player::BoostersController* boosters = _boosterController.Get()) boosters->Stop();
}

void BaseCharacter::StopAttacks() {
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get()) model->CallAttackStop();
}

engine::GameObject* BaseCharacter::ActiveModel() {
  Game::Player::MonsterInfo* model = _monsterInfo.Get();
  return model ? &model->GetGameObject() : nullptr;
}

// No method here clears _isStoped. FixedUpdate and Update both respect it, so neither sets a new
// velocity or rotation on the frozen body.
void BaseCharacter::Stop() {
  _isStoped = true;
  _rotationTween.running = false;
  SetIsRun(false);
  if (engine::Rigidbody* body = _rigidbody.Get())
    body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  if (MeleeAttack* melee = Melee()) engine::Destroy(melee->GetGameObject());
}

}  // namespace Game::Player
