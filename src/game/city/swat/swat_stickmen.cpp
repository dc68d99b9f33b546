/*
 * Runs one unit from growth to death. Init grows it and then gives Update its target, after which
 * the path is planned again at intervals. Trigger volumes, particles and the monster's blows lead
 * to the handlers, which work together through shared flags: a frozen, stoned, halted or dead unit
 * plans no path, and a burned one leaves Update at once. Both death by splash and burning pay
 * through Pay, which must run before _isDead is set. _acidTimer serves the acid as well as the
 * stone tint.
 */
#include "game/city/swat/swat_stickmen.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/city/destructibles/dont_colliding_with_player.h"
#include "game/city/destructibles/money_drop.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/core/device/vibration.h"
#include "game/ui/progress_bar.h"

namespace Game::SWAT {

using engine::Vector3;

namespace {

using Stickmens::AnyOf;

// Ice and stone grow out of the feet: the effect stands up from the unit's ground.
const engine::Quaternion kUpright = engine::math::Euler(-90, 0, 0);

}  // namespace

// Counts the unit into the progress bar and grows it to the scale it was placed with. _target is
// set only when the growth completes, and until then Update plans no path.
void SWATStickmen::Init(engine::GameObject& target) {
  UI::ProgressBar::AddCounterElement(UI::ProgressBar::SWAT);
  engine::Transform& self = GetTransform();
  const Vector3 scale = self.LocalScale();
  self.SetLocalScale(scale * GROW_FROM);
  const engine::Handle<engine::GameObject> chased(target);
  _growTween = engine::tween::Scale(self, scale, GROW_TIME).OnComplete([this, chased] {
    _target = chased;
    // Plans at the first frame it chases.
    _timer = _updateTime;
  });
}

// A kinematic body marks a shield still in hand; one that has been let go no longer counts, even
// though _shield may still refer to it.
bool SWATStickmen::HasShield() const {
  const engine::Rigidbody* shield = _shield.Get();
  return shield && shield->IsKinematic();
}

void SWATStickmen::Update() {
  if (_isBurned) return;
  if (LevelManager::IsPaused() || LevelManager::IsFinished()) {
    // The halt is applied once per pause; _paused also tells the resume branch below that there is
    // something to undo.
    if (_paused) return;
    _paused = true;
    SetIsRun(false);
    SetAnimationSpeed(0);
    HoldStill();
    // Braked at once: a running agent would otherwise slide on past the point it halts at.
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetIsStopped(true);
    return;
  }
  if (_paused) {
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetIsStopped(false);
    // Back on the chase at once.
    _timer = _updateTime;
    _paused = false;
  }
  // Tested before the timer advances, so time spent frozen or halted does not count towards the
  // next plan.
  if (!_target || _isFreezed || _isStoned || _isDead || _isAttacking) return;
  _timer += GetTime().DeltaTime();
  if (_timer < _updateTime) return;
  _timer = 0;
  Chase();
}

void SWATStickmen::Chase() {
  SetIsRun(true);
  // Also restores the speed that a pause set to zero, since resuming does not do it itself.
  SetAnimationSpeed(1);
  if (engine::NavMeshAgent* agent = _agent.Get())
    agent->SetDestination(_target->GetTransform().Position());
}

// The callbacks of these tweens use this unit, so none may fire after it has gone.
void SWATStickmen::OnDestroy() {
  _freezeTimer.Kill();
  _haltTimer.Kill();
  _acidTimer.Kill();
  _growTween.Kill();
  _stoneSlowdown.Kill();
}

void SWATStickmen::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& volume = other.GetGameObject();
  // The first matching tag wins and the base class does not see that contact; a unit that takes no
  // hits leaves all contacts to the base class.
  if (TakesHits()) {
    if (volume.CompareTag(FIRE_TAG)) return Burn();
    if (volume.CompareTag(ICE_TAG)) return Freeze();
    if (volume.CompareTag(ACID_TAG)) return Dissolve();
    if (volume.CompareTag(STONE_TAG)) return Petrify();
  }
  Figure::OnTriggerEnter(other);
}

void SWATStickmen::OnParticleCollision(engine::GameObject& emitter) {
  if (TakesHits() && emitter.CompareTag(PLAYER_TAG)) ParticleHit();
}

void SWATStickmen::Struck(Player::BaseCharacter& monster) {
  // Holds the count before this blow: LIFE_COUNT means the first, which costs the shield, and 1
  // means the last, which kills. Blows between them just lower the count. A stoned unit breaks at
  // any blow.
  const int before = _lifeCount--;
  if (before == 1 || _isStoned)
    SplashDeath(&monster);
  else if (before == LIFE_COUNT)
    DropShield(&monster);
}

// Counts lives as Struck does, but stone gives no early death here, and with no monster passed on
// there is neither a halt nor a freeze debuff.
void SWATStickmen::ParticleHit() {
  const int before = _lifeCount--;
  if (before == 1)
    SplashDeath(nullptr);
  else if (before == LIFE_COUNT)
    DropShield(nullptr);
}

// Does two separate things: throws the shield if it is still held, and halts the unit if a monster
// struck it. With a null monster only the first happens.
void SWATStickmen::DropShield(Player::BaseCharacter* monster) {
  if (engine::Rigidbody* shield = _shield.Get(); shield && shield->IsKinematic()) {
    engine::Transform& held = shield->GetTransform();
    held.SetParent(nullptr);
    SetFree(*shield, held.GetGameObject().GetComponent<engine::Collider>());
    // Knocked away from whoever struck it, the way the unit was facing when it was not a blow.
    Vector3 away = GetTransform().Forward() * -1.0f;
    if (monster) {
      away = GetTransform().Position() - monster->GetTransform().Position();
      // Flattened before normalising, so the throw is purely horizontal and SHIELD_LIFT alone
      // decides the rise.
      away.y = 0;
      away = engine::math::Normalized(away);
    }
    shield->AddForce(away * SHIELD_THROW + engine::math::kUp * SHIELD_LIFT,
                     engine::ForceMode::VelocityChange);
    shield->AddTorque(GetTransform().Right() * 6.0f, engine::ForceMode::VelocityChange);
    held.GetGameObject().AddComponent<DestroyableObjects::DontCollidingWithPlayer>();
  }
  if (!monster) return;
  Core::Tools::Vibration::VibratePop();
  SetIsRun(false);
  HoldStill();
  // Serves as the halt flag here: Update plans no path until the delayed call clears it after
  // HALT_TIME.
  _isAttacking = true;
  if (Player::BoostersController* boosters = monster->BoostersController())
    boosters->AddFreezeDebuf(false);
  _haltTimer = engine::tween::DelayedCall(HALT_TIME, [this] {
                 SetIsRun(true);
                 _isAttacking = false;
               }).SetTarget(*this);
}

void SWATStickmen::SplashDeath(Player::BaseCharacter* monster) {
  _acidTimer.Kill();
  // Must come before _isDead is set, because Pay returns at once for a dead unit and the kill
  // would be neither counted nor rewarded.
  Pay();
  _isDead = true;
  if (monster)
    if (Player::BoostersController* boosters = monster->BoostersController())
      boosters->AddFreezeDebuf(true);
  PlayDeathSound(PlaySplash());
  engine::Destroy(GetGameObject());
}

void SWATStickmen::Pay() {
  if (_isDead) return;
  UI::ProgressBar::CompleteCounterElement(UI::ProgressBar::SWAT);
  Core::Tools::Vibration::VibratePop();
  // The drop scales the coins by the monster's luck and flies them to the coin counter.
  using DestroyableObjects::MoneyDrop;
  if (auto* drop = MoneyDrop::Place(MoneyDrop::STICKMEN_PREFAB, GetGameObject()))
    drop->Init(SWAT_MONEY);
}

void SWATStickmen::Burn() {
  // A pending acid death would otherwise splash the burned unit later and pay for it a second
  // time.
  _acidTimer.Kill();
  for (std::size_t i = 0; i < _ragdoll.size(); ++i) {
    // The collider list may be shorter than the limb list; a limb without a partner is freed with
    // a null collider.
    if (engine::Rigidbody* limb = _ragdoll[i].Get())
      SetFree(*limb, i < _ragdollCollider.size() ? _ragdollCollider[i].Get() : nullptr);
  }
  // The shield goes down with its bearer rather than hang where he stood.
  if (HasShield()) DropShield(nullptr);
  SetAlight(_fireMain.Get(), _fireMainParticleName, _fireIdle, _fireIdleParticleName);
  Tint(_burnColor, TINT_TIME);
  Pay();
  _isBurned = true;
  LeaveCorpse();
}

void SWATStickmen::Freeze() {
  // A second freeze starts the thaw time afresh, and the earlier thaw can no longer wake the unit
  // too soon.
  _freezeTimer.Kill();
  _isFreezed = true;
  SetAnimationSpeed(0);
  // A frozen unit does not slide on to its last destination.
  HoldStill();
  PlayOnce(AnyOf(FREEZE_SOUNDS), PlayOn(_iceParticleName, GetTransform(), kUpright));
  _freezeTimer = engine::tween::DelayedCall(THAW_TIME, [this] {
                   _isFreezed = false;
                   // A statue stays still.
                   if (!_isStoned) SetAnimationSpeed(1);
                 }).SetTarget(*this);
}

void SWATStickmen::Dissolve() {
  if (_isAcided) return;
  _isAcided = true;
  // The timer first holds the tint and then, once that completes, the wait before death, so one
  // Kill on _acidTimer cancels the death at either stage.
  _acidTimer = Tint(_acidColor, _acidDamageTimer).OnComplete([this] {
    _acidTimer = engine::tween::DelayedCall(ACID_DEATH_DELAY, [this] {
                   if (!_isDead) SplashDeath(nullptr);
                 }).SetTarget(*this);
  });
}

void SWATStickmen::Petrify() {
  if (_isStoned) return;
  _isStoned = true;
  PlayOnce(AnyOf(STONE_SOUNDS), PlayOn(_stoneParticleName, GetTransform(), kUpright));
  if (_animator) {
    // Eases the animation from its present speed down to a standstill; the tween is kept so that
    // OnDestroy can stop it.
    _stoneSlowdown = engine::tween::Value([this](float speed) { SetAnimationSpeed(speed); },
                                          AnimationSpeed(), 0, TINT_TIME)
                         .SetTarget(*_animator);
  }
  // The stone takes the place of a pending acid death.
  _acidTimer.Kill();
  _acidTimer = Tint(_stoneColor, TINT_TIME);
  // Without its agent the unit can never move again, which is why other methods look the agent up
  // and test it on each use.
  if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
}

engine::Tween SWATStickmen::Tint(const engine::Color& color, float seconds) {
  return TintBelow(_mesh.Get(), color, seconds).SetTarget(*this);
}

}  // namespace Game::SWAT
