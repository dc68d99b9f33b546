/*
 * Moves a runner over the mesh, halts it for pauses and turns the monster's touches into deaths.
 * RunTo() and Stop() compete through _stopRoutine, so each cancels the routine before doing its
 * own work. Collisions, triggers and particles are filtered by TakesHits(), tag and the monster's
 * size before they reach the kind's Killed(), which may come back to DieSplashed().
 */
#include "game/city/crowds/runner.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/particles/particle.h"
#include "game/core/particles/particles_pool.h"

namespace Game::Stickmens {

void Runner::RunTo(const engine::Vector3& target, float speed) {
  // A rest still waiting from an earlier Stop() would otherwise halt this new run as soon as it
  // came near its target.
  StopRoutine(_stopRoutine);
  SetAnimationSpeed(1);
  SetIsRun(true);
  if (engine::NavMeshAgent* agent = _agent.Get()) {
    if (agent->Speed() != speed) agent->SetSpeed(speed);
    agent->SetDestination(target);
  }
}

void Runner::Stop() {
  StopRoutine(_stopRoutine);
  _stopRoutine = StartRoutine(RestWhenNear());
}

// Checks the remaining path once a frame and halts within REST_DISTANCE. If the agent is gone the
// wait ends at once and HoldStill() has nothing to send.
engine::Routine Runner::RestWhenNear() {
  while (_agent && _agent->RemainingDistance() > REST_DISTANCE) co_await engine::NextFrame{};
  SetAnimationSpeed(1);
  SetIsRun(false);
  HoldStill();
}

void Runner::Update() {
  if (LevelManager::IsPaused()) {
    // Halted when the pause begins, and again only if something (its anchor coming to rest) set
    // it going since.
    if (_paused && _animationSpeed == 0 && !_isRun) return;
    _paused = true;
    SetIsRun(false);
    SetAnimationSpeed(0);
    HoldStill();
    return;
  }
  _paused = false;
  // A pause leaves the speed at 0, so this resets the runner to idle on the first frame after it;
  // running resumes with the next RunTo(). A held runner is skipped, or a frozen or stone figure
  // would start moving its limbs again.
  if (_animationSpeed != 1 && !IsHeld()) {
    SetIsRun(false);
    SetAnimationSpeed(1);
    HoldStill();
  }
}

void Runner::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) Touched(collision.collider->GetGameObject(), collision.bodyObject);
}

// The melee colliders may be triggers; a touch is a touch.
void Runner::OnTriggerEnter(engine::Collider& other) {
  const engine::Rigidbody* body = other.AttachedRigidbody();
  Touched(other.GetGameObject(), body ? &body->GetGameObject() : nullptr);
}

// The tag is read from the collider that touched, the size from the body it belongs to. At Size
// 0.7 the melee reaches 0.7 x 1.5 = 1.05 and kills, while the body's 0.7 does not.
void Runner::Touched(const engine::GameObject& collider, const engine::GameObject* body) {
  if (!TakesHits() || !body) return;
  const bool crush = collider.CompareTag(PLAYER_TAG);
  if (!crush && !collider.CompareTag(ATTACK_TAG)) return;
  const auto* monster = body->GetComponent<Player::BaseCharacter>();
  if (!monster) return;
  const float reach = crush ? monster->Size() : monster->Size() * ATTACK_SIZE_FACTOR;
  if (reach >= 1) Killed(true);
}

void Runner::OnParticleCollision(engine::GameObject& emitter) {
  if (!TakesHits() || !emitter.CompareTag(PLAYER_TAG)) return;
  const auto* monster = emitter.GetComponentInParent<Player::BaseCharacter>();
  if (monster && monster->Size() >= 1) Killed(false);
}

bool Runner::TakesHits() const {
  return !_isDead && !LevelManager::IsPaused() && !LevelManager::IsFinished();
}

engine::Transform* Runner::PlaySplash() const {
  if (_splashParticleName.empty()) return nullptr;
  const engine::Transform& self = GetTransform();
  auto* effect = Core::Tools::Pool::Particles::ParticlesPool::PlayParticle(
      _splashParticleName, self.Position(), self.Rotation(), self.LossyScale());
  return effect ? &effect->GetTransform() : nullptr;
}

// The order matters: listeners hear of the death while the object still exists, and Reward() must
// come before _isDead is set, because a stickman's Pay() returns early for a dead runner.
void Runner::DieSplashed(bool withSound) {
  RaiseDeath();
  engine::Transform* effect = PlaySplash();
  if (withSound) PlayDeathSound(effect);
  Reward();
  _isDead = true;
  engine::Destroy(GetGameObject());
}

void Runner::PlayDeathSound(engine::Transform* at) {
  PlayOnce(DEATH_SOUNDS[engine::Random::Range(0, 6)], at);
}

void Runner::PlayOnce(const char* name, engine::Transform* at) {
  using Core::Audio::AudioController;
  if (!AudioController::FindPlayers(name).empty()) return;
  if (Core::Audio::AudioPlayer* player = AudioController::CreatePlayer(name))
    player->SetGroup(Core::Audio::AudioGroup::Sound)
        .SetSource(Core::Audio::SourceType::Type3D)
        .SetTarget(at)
        .SetMinDistance(SOUND_MIN_DISTANCE)
        .SetMaxDistance(SOUND_MAX_DISTANCE)
        .Play();
}

void Runner::HoldStill() {
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(GetTransform().Position());
}

void Runner::SetIsRun(bool run) {
  if (run == _isRun) return;
  _isRun = run;
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_RUN, run);
}

void Runner::SetAnimationSpeed(float speed) {
  _animationSpeed = speed;
  if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(speed);
}

}  // namespace Game::Stickmens
