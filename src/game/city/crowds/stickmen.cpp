/*
 * Adds the effects of fire, ice, acid and stone to the common runner; other triggers are passed on
 * to Runner's touch handling. Each effect sets its own flag, which later calls consult: frozen and
 * stone figures refuse to run, and burned ones skip the pause handling. Acid and stone share
 * _acidTimer, so a newer fate can cancel the one under way.
 */
#include "game/city/crowds/stickmen.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/city/destructibles/money_drop.h"
#include "game/core/device/vibration.h"

namespace Game::Stickmens {

namespace {

// Ice and stone grow out of the feet: the effect stands up from the stickman's ground.
const engine::Quaternion kUpright = engine::math::Euler(-90, 0, 0);

}  // namespace

void Stickmen::SetTarget(const engine::Vector3& target) {
  // Stored even while it cannot move, so that Thaw() sends it to the crowd's latest target and not
  // to the one it had when it froze.
  _lastPosition = target;
  if (_isFreezed || _isStoned) {
    HoldStill();
    return;
  }
  RunTo(target, RUN_SPEED);
}

void Stickmen::Update() {
  if (!_isBurned) Runner::Update();
}

void Stickmen::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& volume = other.GetGameObject();
  if (!TakesHits()) return;
  if (volume.CompareTag(FIRE_TAG))
    Burn();
  else if (volume.CompareTag(ICE_TAG))
    Freeze();
  else if (volume.CompareTag(ACID_TAG))
    Acid();
  else if (volume.CompareTag(STONE_TAG))
    Stone();
  else
    Runner::OnTriggerEnter(other);
}

void Stickmen::SplashDeath(bool withSound) {
  // Stops a dissolving still in progress, since the stickman is dying now.
  _acidTimer.Kill();
  DieSplashed(withSound);
}

// The acid tint is killed first because it would fight the burn tint over the same body. The
// limbs' rigid bodies and colliders are switched on here, with gravity and no constraints, so that
// they can fall freely.
void Stickmen::Burn() {
  _acidTimer.Kill();
  OnDeath.Raise(*this);
  _isBurned = true;
  if (engine::PartsRenderer* figure = _figure.Get()) figure->Unfold();
  for (const engine::Handle<engine::Rigidbody>& handle : _ragdoll)
    if (engine::Rigidbody* limb = handle.Get()) {
      limb->SetEnabled(true);
      limb->SetIsKinematic(false);
      limb->SetUseGravity(true);
      limb->SetConstraints(engine::RigidbodyConstraints::None);
    }
  for (const engine::Handle<engine::Collider>& handle : _ragdollCollider)
    if (engine::Collider* collider = handle.Get()) collider->SetEnabled(true);
  SetAlight(_fireMain.Get(), _fireMainParticleName, _fireIdle, _fireIdleParticleName);
  Tint(_burnColor, BURN_TINT_TIME);
  Pay();
  LeaveCorpse();
}

void Stickmen::Freeze() {
  // Another ice volume restarts the wait: touched again after 2 seconds, the stickman thaws at 4.5
  // seconds instead of 2.5.
  _freezeTimer.Kill();
  _isFreezed = true;
  SetAnimationSpeed(0);
  HoldStill();
  engine::Transform* effect = PlayOn(_iceParticleName, GetTransform(), kUpright);
  PlayOnce(AnyOf(FREEZE_SOUNDS), effect);
  PlayOnce(AnyOf(ICE_CRACK_SOUNDS), effect);
  _freezeTimer = engine::tween::DelayedCall(FREEZE_TIME, [this] { Thaw(); }).SetTarget(*this);
}

void Stickmen::Thaw() {
  // Must be cleared before SetTarget(), which would otherwise hold the stickman still again.
  _isFreezed = false;
  SetAnimationSpeed(1);
  SetTarget(_lastPosition);
}

void Stickmen::Acid() {
  if (_isAcided) return;
  _isAcided = true;
  // _acidTimer holds first the tint and then the delay, so one Kill() stops whichever stage is
  // running. With the default 0.5 second tint the splash comes about 1 second after the touch.
  // TakesHits() is asked again because the level may have paused or finished meanwhile.
  _acidTimer = Tint(_acidColor, _acidDamageTimer).OnComplete([this] {
    _acidTimer = engine::tween::DelayedCall(ACID_SPLASH_DELAY, [this] {
                   if (TakesHits()) SplashDeath(false);
                 }).SetTarget(*this);
  });
}

// Leaves _isDead unset, so the statue can still be crushed and pays then. With the agent
// destroyed, later HoldStill() calls do nothing.
void Stickmen::Stone() {
  if (_isStoned) return;
  OnDeath.Raise(*this);
  _isStoned = true;
  engine::Transform* effect = PlayOn(_stoneParticleName, GetTransform(), kUpright);
  PlayOnce(AnyOf(STONE_SOUNDS), effect);
  _animationTween = engine::tween::Value([this](float speed) { SetAnimationSpeed(speed); },
                                         AnimationSpeed(), 0, STONE_TINT_TIME)
                        .SetTarget(*this);
  _acidTimer.Kill();
  _acidTimer = Tint(_stoneColor, STONE_TINT_TIME);
  if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
}

void Stickmen::Pay() {
  if (_isDead) return;
  Core::Tools::Vibration::VibratePop();
  if (UI::StickmensCounter* counter = _counter.Get()) counter->AddStickmen();
  // The drop scales the coins by the monster's luck and flies them to the coin counter.
  if (auto* drop = DestroyableObjects::MoneyDrop::Place(MONEY_DROP_PREFAB, GetGameObject()))
    drop->Init(STICKMEN_MONEY);
}

// Gathers the materials of all the renderers still present, skipping empty slots, into a single
// blend, so the caller has one tween to kill or to chain on.
engine::Tween Stickmen::Tint(const engine::Color& color, float seconds) {
  std::vector<engine::MaterialPtr> own;
  own.reserve(_mesh.size());
  for (const engine::Handle<engine::Renderer>& handle : _mesh)
    if (engine::Renderer* renderer = handle.Get())
      for (engine::MaterialPtr& material : renderer->GetMaterials())
        if (material) own.push_back(std::move(material));
  return BlendTo(own, color, seconds).SetTarget(GetGameObject());
}

void Stickmen::OnDestroy() {
  // The freeze and acid callbacks use this, so they must not fire once the stickman is gone.
  _freezeTimer.Kill();
  _acidTimer.Kill();
}

}  // namespace Game::Stickmens
