#include "game/city/swat/swat_stickmen.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/city/destructibles/dont_colliding_with_player.h"
#include "game/city/destructibles/money_drop.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/device/vibration.h"
#include "game/core/particles/particle.h"
#include "game/core/particles/particles_pool.h"
#include "game/ui/progress_bar.h"

namespace Game::SWAT {

using Core::Tools::Pool::Particles::ParticlesPool;
using engine::Vector3;

namespace {

template <std::size_t N>
const char* AnyOf(const char* const (&names)[N]) {
  return names[engine::Random::Range(0, static_cast<int>(N))];
}

// An effect attached to `target` at its origin, turned by `euler`; null when the pool has none.
engine::Transform* PlayAttached(const std::string& name, engine::Transform& target,
                                const Vector3& euler = {0, 0, 0}) {
  if (name.empty()) return nullptr;
  auto* effect = ParticlesPool::PlayParticle(name, Vector3(0), engine::math::Euler(euler),
                                             Vector3(1), &target);
  return effect ? &effect->GetTransform() : nullptr;
}

}  // namespace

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

bool SWATStickmen::HasShield() const {
  const engine::Rigidbody* shield = _shield.Get();
  return shield && shield->IsKinematic();
}

namespace {

// A carried or sleeping part becomes a free body of its own; a body the prefab left asleep (no
// cost to the physics while it rides along) wakes, and so does its collider.
void SetFree(engine::Rigidbody& body, engine::Collider* collider) {
  body.SetConstraints(engine::RigidbodyConstraints::None);
  body.SetUseGravity(true);
  body.SetIsKinematic(false);
  body.SetEnabled(true);
  if (collider) collider->SetEnabled(true);
}

}  // namespace

void SWATStickmen::Update() {
  if (_isBurned) return;
  if (LevelManager::IsPaused() || LevelManager::IsFinished()) {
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
  if (!_target || _isFreezed || _isStoned || _isDead || _isAttacking) return;
  _timer += GetTime().DeltaTime();
  if (_timer < _updateTime) return;
  _timer = 0;
  Chase();
}

void SWATStickmen::Chase() {
  SetIsRun(true);
  SetAnimationSpeed(1);
  if (engine::NavMeshAgent* agent = _agent.Get())
    agent->SetDestination(_target->GetTransform().Position());
}

void SWATStickmen::OnDestroy() {
  _freezeTimer.Kill();
  _haltTimer.Kill();
  _acidTimer.Kill();
  _growTween.Kill();
  _stoneSlowdown.Kill();
}

bool SWATStickmen::TakesHits() const {
  return !_isDead && !LevelManager::IsPaused() && !LevelManager::IsFinished();
}

void SWATStickmen::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) Touched(collision.collider->GetGameObject(), collision.bodyObject);
}

void SWATStickmen::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& volume = other.GetGameObject();
  if (TakesHits()) {
    if (volume.CompareTag(FIRE_TAG)) return Burn();
    if (volume.CompareTag(ICE_TAG)) return Freeze();
    if (volume.CompareTag(ACID_TAG)) return Dissolve();
    if (volume.CompareTag(STONE_TAG)) return Petrify();
  }
  // The melee colliders may be triggers; a touch is a touch.
  const engine::Rigidbody* body = other.AttachedRigidbody();
  Touched(volume, body ? &body->GetGameObject() : nullptr);
}

void SWATStickmen::Touched(const engine::GameObject& collider, const engine::GameObject* body) {
  if (!TakesHits() || !body) return;
  const bool crush = collider.CompareTag(PLAYER_TAG);
  if (!crush && !collider.CompareTag(ATTACK_TAG)) return;
  auto* monster = body->GetComponent<Player::BaseCharacter>();
  if (!monster) return;
  const float reach = crush ? monster->Size() : monster->Size() * ATTACK_SIZE_FACTOR;
  if (reach >= 1) Blow(*monster);
}

void SWATStickmen::OnParticleCollision(engine::GameObject& emitter) {
  if (TakesHits() && emitter.CompareTag(PLAYER_TAG)) ParticleHit();
}

void SWATStickmen::Blow(Player::BaseCharacter& monster) {
  const int before = _lifeCount--;
  if (before == 1 || _isStoned)
    SplashDeath(&monster);
  else if (before == LIFE_COUNT)
    DropShield(&monster);
}

void SWATStickmen::ParticleHit() {
  const int before = _lifeCount--;
  if (before == 1)
    SplashDeath(nullptr);
  else if (before == LIFE_COUNT)
    DropShield(nullptr);
}

void SWATStickmen::DropShield(Player::BaseCharacter* monster) {
  if (engine::Rigidbody* shield = _shield.Get(); shield && shield->IsKinematic()) {
    engine::Transform& held = shield->GetTransform();
    held.SetParent(nullptr);
    SetFree(*shield, held.GetGameObject().GetComponent<engine::Collider>());
    // Knocked away from whoever struck it, the way the unit was facing when it was not a blow.
    Vector3 away = GetTransform().Forward() * -1.0f;
    if (monster) {
      away = GetTransform().Position() - monster->GetTransform().Position();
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
  Pay();
  _isDead = true;
  if (monster)
    if (Player::BoostersController* boosters = monster->BoostersController())
      boosters->AddFreezeDebuf(true);
  const engine::Transform& self = GetTransform();
  auto* effect = _splashParticleName.empty()
                     ? nullptr
                     : ParticlesPool::PlayParticle(_splashParticleName, self.Position(),
                                                   self.Rotation(), self.LossyScale());
  PlaySound(AnyOf(DEATH_SOUNDS), effect ? &effect->GetTransform() : nullptr);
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
  _acidTimer.Kill();
  for (std::size_t i = 0; i < _ragdoll.size(); ++i) {
    if (engine::Rigidbody* limb = _ragdoll[i].Get())
      SetFree(*limb, i < _ragdollCollider.size() ? _ragdollCollider[i].Get() : nullptr);
  }
  // The shield goes down with its bearer rather than hang where he stood.
  if (HasShield()) DropShield(nullptr);
  if (engine::GameObject* main = _fireMain.Get())
    PlaySound(BURN_SOUND, PlayAttached(_fireMainParticleName, main->GetTransform()));
  for (const auto& point : _fireIdle)
    if (engine::GameObject* at = point.Get())
      PlayAttached(_fireIdleParticleName, at->GetTransform());
  Tint(_burnColor, TINT_TIME);
  Pay();
  _isDead = true;
  _isBurned = true;
  GetGameObject().AddComponent<DestroyableObjects::DontCollidingWithPlayer>();
  if (engine::Animator* animator = _animator.Get()) engine::Destroy(*animator);
  if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
  if (engine::Collider* collider = _collider.Get()) engine::Destroy(*collider);
}

void SWATStickmen::Freeze() {
  _freezeTimer.Kill();
  _isFreezed = true;
  SetAnimationSpeed(0);
  // A frozen unit does not slide on to its last destination.
  HoldStill();
  PlaySound(AnyOf(ICE_SOUNDS), PlayAttached(_iceParticleName, GetTransform(), {-90, 0, 0}));
  _freezeTimer = engine::tween::DelayedCall(THAW_TIME, [this] {
                   _isFreezed = false;
                   // A statue stays still.
                   if (!_isStoned) SetAnimationSpeed(1);
                 }).SetTarget(*this);
}

void SWATStickmen::Dissolve() {
  if (_isAcided) return;
  _isAcided = true;
  _acidTimer = Tint(_acidColor, _acidDamageTimer).OnComplete([this] {
    _acidTimer = engine::tween::DelayedCall(ACID_DEATH_DELAY, [this] {
                   if (!_isDead) SplashDeath(nullptr);
                 }).SetTarget(*this);
  });
}

void SWATStickmen::Petrify() {
  if (_isStoned) return;
  _isStoned = true;
  PlaySound(AnyOf(STONE_SOUNDS), PlayAttached(_stoneParticleName, GetTransform(), {-90, 0, 0}));
  if (_animator) {
    _stoneSlowdown = engine::tween::Value([this](float speed) { SetAnimationSpeed(speed); },
                                          _animationSpeed, 0, TINT_TIME)
                         .SetTarget(*_animator);
  }
  // The stone takes the place of a pending acid death.
  _acidTimer.Kill();
  _acidTimer = Tint(_stoneColor, TINT_TIME);
  if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
}

void SWATStickmen::HoldStill() {
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(GetTransform().Position());
}

void SWATStickmen::SetIsRun(bool run) {
  if (run == _isRun) return;
  _isRun = run;
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_RUN, run);
}

void SWATStickmen::SetAnimationSpeed(float speed) {
  if (speed == _animationSpeed) return;
  _animationSpeed = speed;
  if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(speed);
}

engine::Tween SWATStickmen::Tint(const engine::Color& color, float seconds) {
  struct Paint {
    engine::MaterialPtr material;
    engine::Color from;
  };
  std::vector<Paint> paints;
  if (engine::GameObject* mesh = _mesh.Get())
    for (engine::MeshRenderer* renderer : mesh->GetComponentsInChildren<engine::MeshRenderer>(true))
      // The renderer's own copies: the parts of every unit share their looks.
      for (const engine::MaterialPtr& material : renderer->GetMaterials())
        paints.push_back({material, material->GetColor()});
  return engine::tween::Value(
             [paints = std::move(paints), color](float t) {
               for (const Paint& paint : paints)
                 paint.material->SetColor(engine::Lerp(paint.from, color, t));
             },
             0, 1, seconds)
      .SetTarget(*this);
}

void SWATStickmen::PlaySound(const char* name, engine::Transform* at) {
  using Core::Audio::AudioController;
  // Two units struck together would only shout twice as loud.
  if (!AudioController::FindPlayers(name).empty()) return;
  if (Core::Audio::AudioPlayer* player = AudioController::CreatePlayer(name))
    player->SetGroup(Core::Audio::AudioGroup::Sound)
        .SetSource(Core::Audio::SourceType::Type3D)
        .SetTarget(at)
        .SetMinDistance(SOUND_MIN_DISTANCE)
        .SetMaxDistance(SOUND_MAX_DISTANCE)
        .Play();
}

}  // namespace Game::SWAT
