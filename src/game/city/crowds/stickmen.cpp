#include "game/city/crowds/stickmen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/city/destructibles/money_drop.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/device/vibration.h"
#include "game/core/particles/particle.h"
#include "game/core/particles/particles_pool.h"

namespace Game::Stickmens {

void Stickmen::SetTarget(const engine::Vector3& target) {
  _lastPosition = target;
  if (_isFreezed || _isStoned) {
    HoldStill();
    return;
  }
  StopRoutine(_stopRoutine);
  SetAnimationSpeed(1);
  SetIsRun(true);
  if (engine::NavMeshAgent* agent = _agent.Get()) {
    if (agent->Speed() != RUN_SPEED) agent->SetSpeed(RUN_SPEED);
    agent->SetDestination(target);
  }
}

void Stickmen::Stop() {
  StopRoutine(_stopRoutine);
  _stopRoutine = StartRoutine(RestWhenNear());
}

engine::Routine Stickmen::RestWhenNear() {
  while (_agent && _agent->RemainingDistance() > REST_DISTANCE) co_await engine::NextFrame{};
  SetAnimationSpeed(1);
  SetIsRun(false);
  HoldStill();
}

void Stickmen::Update() {
  if (_isBurned) return;
  if (LevelManager::IsPaused()) {
    // Halted when the pause begins, and again only if something (its group coming to rest) set
    // it going since.
    if (_paused && _animationSpeed == 0 && !_isRun) return;
    _paused = true;
    SetIsRun(false);
    SetAnimationSpeed(0);
    HoldStill();
    return;
  }
  _paused = false;
  if (_animationSpeed != 1 && !_isStoned && !_isFreezed) {
    SetIsRun(false);
    SetAnimationSpeed(1);
    HoldStill();
  }
}

void Stickmen::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) Touched(collision.collider->GetGameObject(), collision.bodyObject);
}

// The melee colliders may be triggers; a touch is a touch.
void Stickmen::OnTriggerEnter(engine::Collider& other) {
  const engine::Rigidbody* body = other.AttachedRigidbody();
  Touched(other.GetGameObject(), body ? &body->GetGameObject() : nullptr);
}

void Stickmen::Touched(const engine::GameObject& collider, const engine::GameObject* body) {
  if (!TakesHits() || !body) return;
  const bool crush = collider.CompareTag(PLAYER_TAG);
  if (!crush && !collider.CompareTag(ATTACK_TAG)) return;
  const auto* monster = body->GetComponent<Player::BaseCharacter>();
  if (!monster) return;
  const float reach = crush ? monster->Size() : monster->Size() * ATTACK_SIZE_FACTOR;
  if (reach >= 1) SplashDeath(true);
}

void Stickmen::OnParticleCollision(engine::GameObject& emitter) {
  if (!TakesHits() || !emitter.CompareTag(PLAYER_TAG)) return;
  const auto* monster = emitter.GetComponentInParent<Player::BaseCharacter>();
  if (monster && monster->Size() >= 1) SplashDeath(false);
}

bool Stickmen::TakesHits() const {
  return !_isDead && !LevelManager::IsPaused() && !LevelManager::IsFinished();
}

void Stickmen::SplashDeath(bool withSound) {
  OnDeath.Raise(*this);
  const engine::Transform& self = GetTransform();
  using Core::Tools::Pool::Particles::ParticlesPool;
  auto* effect = _splashParticleName.empty()
                     ? nullptr
                     : ParticlesPool::PlayParticle(_splashParticleName, self.Position(),
                                                   self.Rotation(), self.LossyScale());
  if (withSound) PlayDeathSound(effect ? &effect->GetTransform() : nullptr);
  Pay();
  _isDead = true;
  engine::Destroy(GetGameObject());
}

void Stickmen::PlayDeathSound(engine::Transform* at) {
  using Core::Audio::AudioController;
  const char* name = DEATH_SOUNDS[engine::Random::Range(0, 6)];
  // Two stickmen crushed together would only shout twice as loud.
  if (!AudioController::FindPlayers(name).empty()) return;
  if (Core::Audio::AudioPlayer* player = AudioController::CreatePlayer(name))
    player->SetGroup(Core::Audio::AudioGroup::Sound)
        .SetSource(Core::Audio::SourceType::Type3D)
        .SetTarget(at)
        .SetMinDistance(SOUND_MIN_DISTANCE)
        .SetMaxDistance(SOUND_MAX_DISTANCE)
        .Play();
}

void Stickmen::Pay() {
  if (_isDead) return;
  Core::Tools::Vibration::VibratePop();
  if (UI::StickmensCounter* counter = _counter.Get()) counter->AddStickmen();
  DropMoney();
}

void Stickmen::DropMoney() {
  // The drop scales the coins by the monster's luck and flies them to the coin counter.
  if (auto* drop = DestroyableObjects::MoneyDrop::Place(MONEY_DROP_PREFAB, GetGameObject()))
    drop->Init(STICKMEN_MONEY);
}

void Stickmen::HoldStill() {
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(GetTransform().Position());
}

void Stickmen::SetIsRun(bool run) {
  if (run == _isRun) return;
  _isRun = run;
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_RUN, run);
}

void Stickmen::SetAnimationSpeed(float speed) {
  _animationSpeed = speed;
  if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(speed);
}

}  // namespace Game::Stickmens
