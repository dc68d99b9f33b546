/*
 * Turns the approach and the effects of weapons on a soldier into animation, tweens, sounds and
 * loose physics bodies. TowerAttacker::Update calls the movement hooks, while the state and death
 * hooks mostly hand their visuals to Figure. Crashed and AcidDead share Splash, which removes the
 * whole object; Burned keeps the object and removes only the parts that made it act. Both ways
 * complete the counter entry made in Awake.
 */
#include "game/tower_defence/enemies/swat.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/city/crowds/figure.h"
#include "game/city/destructibles/dont_colliding_with_player.h"
#include "game/tower_defence/progress_counter.h"

namespace TD::Enemies {

using Game::Stickmens::AnyOf;
using Game::Stickmens::Figure;

namespace {

// Ice and stone grow out of the feet: the effect stands up from the soldier's ground.
const engine::Quaternion kUpright = engine::math::Euler(-90, 0, 0);

}  // namespace

void SWAT::Awake() {
  TowerAttacker::Awake();
  ProgressCounter::AddCounterElement(ProgressCounter::SWAT);
}

// The thaw callback captures this, so its timer must not outlive the component.
void SWAT::OnDestroy() {
  Enemy::OnDestroy();
  _freezeTimer.Kill();
  _tint.Kill();
  _slowdown.Kill();
}

void SWAT::SetSpeed(float speed) {
  if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(speed);
}

void SWAT::SetRun(bool run) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_RUN, run);
}

// Speed 0 halts the pose where it is and leaves "IsRun" untouched.
void SWAT::Hold() { SetSpeed(0); }

void SWAT::Go() { SetSpeed(1); }

void SWAT::SetOff() { SetRun(true); }

void SWAT::Arrive() {
  engine::Transform& self = GetTransform();
  engine::tween::Kill(self);
  engine::tween::LookAt(self, TowerPointFrom(self.Position()), _rotationSpeed);
  SetRun(false);
}

void SWAT::DropWeapon() {
  engine::Rigidbody* weapon = _weapon.Get();
  if (!weapon) return;
  // Cleared so that a second call returns at the check above, as when a soldier already turned to
  // stone is crushed.
  _weapon = nullptr;
  engine::GameObject& gun = weapon->GetGameObject();
  gun.GetTransform().SetParent(nullptr);
  Figure::SetFree(*weapon, gun.GetComponent<engine::Collider>());
  gun.AddComponent<Game::DestroyableObjects::DontCollidingWithPlayer>();
}

void SWAT::Splash() {
  ProgressCounter::CompleteCounterElement(ProgressCounter::SWAT);
  DropWeapon();
  // The shout is given what PlaySplashAt returns, not the soldier, which the next line destroys.
  Figure::PlayDeathSound(Figure::PlaySplashAt(_splashParticleName, GetTransform()));
  engine::Destroy(GetGameObject());
}

void SWAT::Crashed() { Splash(); }

void SWAT::AcidDead() { Splash(); }

void SWAT::Burned() {
  ProgressCounter::CompleteCounterElement(ProgressCounter::SWAT);
  // Stopped() reads this flag, so Update starts no further approach.
  _isBurnt = true;
  _freezeTimer.Kill();
  DropWeapon();
  // Limbs and colliders pair up by index. With 11 bodies and 10 colliders, the body at index 10 is
  // freed with a null collider.
  for (std::size_t i = 0; i < _ragdoll.size(); ++i)
    if (engine::Rigidbody* limb = _ragdoll[i].Get())
      Figure::SetFree(*limb, i < _ragdollCollider.size() ? _ragdollCollider[i].Get() : nullptr);
  Figure::SetAlight(_fireMain.Get(), _fireMainParticleName, _fireIdle, _fireIdleParticleName);
  // The tint outlives the soldier's behaviour, which goes below: it belongs to the body.
  _tint.Kill();
  if (engine::GameObject* mesh = _mesh.Get())
    Figure::TintBelow(mesh, _burnColor, TINT_TIME).SetTarget(*mesh);
  engine::GameObject& body = GetGameObject();
  body.AddComponent<Game::DestroyableObjects::DontCollidingWithPlayer>();
  // A live animator would go on posing the limbs that physics is now to move.
  if (engine::Animator* animator = _animator.Get()) engine::Destroy(*animator);
  if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
  if (engine::Collider* collider = _collider.Get()) engine::Destroy(*collider);
  engine::Destroy(*this);
}

void SWAT::Frozen() {
  // A second freeze starts the wait again: frozen at 0 s and at 1 s, the soldier thaws at 3.5 s.
  _freezeTimer.Kill();
  SetSpeed(0);
  Figure::PlayOnce(AnyOf(Figure::FREEZE_SOUNDS),
                   Figure::PlayOn(_iceParticleName, GetTransform(), kUpright));
  // The thaw only clears the state: the next frame sets the soldier going again, unless the
  // level holds it still meanwhile.
  _freezeTimer =
      engine::tween::DelayedCall(THAW_TIME, [this] { SetIsFrozen(false); }).SetTarget(*this);
}

void SWAT::Acided() {
  _tint.Kill();
  _tint = Figure::TintBelow(_mesh.Get(), _acidColor, AcidKillTime()).SetTarget(*this);
}

void SWAT::Stoned() {
  // A statue does not thaw back into a run.
  _freezeTimer.Kill();
  DropWeapon();
  Figure::PlayOnce(AnyOf(Figure::STONE_SOUNDS),
                   Figure::PlayOn(_stoneParticleName, GetTransform(), kUpright));
  // The callback holds a raw animator pointer, hence the animator as the tween's target. It starts
  // from the current speed, so a soldier already frozen stays at 0.
  if (engine::Animator* animator = _animator.Get())
    _slowdown = engine::tween::Value([animator](float speed) { animator->SetSpeed(speed); },
                                     animator->Speed(), 0.0f, TINT_TIME)
                    .SetTarget(*animator);
  _tint.Kill();
  _tint = Figure::TintBelow(_mesh.Get(), _stoneColor, TINT_TIME).SetTarget(*this);
  if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
}

}  // namespace TD::Enemies
