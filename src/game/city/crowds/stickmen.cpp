#include "game/city/crowds/stickmen.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/city/destructibles/dont_colliding_with_player.h"
#include "game/city/destructibles/money_drop.h"
#include "game/core/device/vibration.h"
#include "game/core/particles/particle.h"
#include "game/core/particles/particles_pool.h"

namespace Game::Stickmens {

namespace {

template <std::size_t N>
const char* AnyOf(const char* const (&names)[N]) {
  return names[engine::Random::Range(0, static_cast<int>(N))];
}

// Ice and stone grow out of the feet: the effect stands up from the stickman's ground.
const engine::Quaternion kUpright = engine::math::Euler(-90, 0, 0);

}  // namespace

void Stickmen::SetTarget(const engine::Vector3& target) {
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
  _acidTimer.Kill();
  DieSplashed(withSound);
}

void Stickmen::Burn() {
  _acidTimer.Kill();
  OnDeath.Raise(*this);
  _isBurned = true;
  for (const engine::Handle<engine::Rigidbody>& handle : _ragdoll)
    if (engine::Rigidbody* limb = handle.Get()) {
      limb->SetEnabled(true);
      limb->SetIsKinematic(false);
      limb->SetUseGravity(true);
      limb->SetConstraints(engine::RigidbodyConstraints::None);
    }
  for (const engine::Handle<engine::Collider>& handle : _ragdollCollider)
    if (engine::Collider* collider = handle.Get()) collider->SetEnabled(true);
  const engine::Quaternion none = engine::math::Identity();
  if (engine::GameObject* main = _fireMain.Get())
    PlayOnce(BURN_SOUND, PlayOn(_fireMainParticleName, main->GetTransform(), none));
  for (const engine::Handle<engine::GameObject>& point : _fireIdle)
    if (engine::GameObject* limb = point.Get())
      PlayOn(_fireIdleParticleName, limb->GetTransform(), none);
  Tint(_burnColor, BURN_TINT_TIME);
  Pay();
  _isDead = true;
  GetGameObject().AddComponent<DestroyableObjects::DontCollidingWithPlayer>();
  // A corpse runs nowhere and nobody touches it: what made it a runner goes.
  if (engine::Animator* animator = _animator.Get()) engine::Destroy(*animator);
  if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
  if (engine::Collider* collider = BodyCollider()) engine::Destroy(*collider);
}

void Stickmen::Freeze() {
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
  _isFreezed = false;
  SetAnimationSpeed(1);
  SetTarget(_lastPosition);
}

void Stickmen::Acid() {
  if (_isAcided) return;
  _isAcided = true;
  _acidTimer = Tint(_acidColor, _acidDamageTimer).OnComplete([this] {
    _acidTimer = engine::tween::DelayedCall(ACID_SPLASH_DELAY, [this] {
                   if (TakesHits()) SplashDeath(false);
                 }).SetTarget(*this);
  });
}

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

engine::Tween Stickmen::Tint(const engine::Color& color, float seconds) {
  struct Part {
    engine::MaterialPtr material;
    engine::Color from;
  };
  std::vector<Part> parts;
  parts.reserve(_mesh.size());
  for (const engine::Handle<engine::MeshRenderer>& handle : _mesh)
    if (engine::MeshRenderer* renderer = handle.Get())
      if (engine::MaterialPtr own = renderer->GetMaterial())
        parts.push_back({own, own->GetColor()});
  return engine::tween::Value(
             [parts = std::move(parts), color](float t) {
               for (const Part& part : parts)
                 part.material->SetColor(engine::Lerp(part.from, color, t));
             },
             0.0f, 1.0f, seconds)
      .SetTarget(GetGameObject());
}

engine::Transform* Stickmen::PlayOn(const std::string& id, engine::Transform& on,
                                    const engine::Quaternion& rotation) {
  if (id.empty()) return nullptr;
  auto* effect = Core::Tools::Pool::Particles::ParticlesPool::PlayParticle(
      id, engine::Vector3(0), rotation, engine::Vector3(1), &on);
  return effect ? &effect->GetTransform() : nullptr;
}

void Stickmen::OnDestroy() {
  _freezeTimer.Kill();
  _acidTimer.Kill();
}

}  // namespace Game::Stickmens
