/*
 * Filters the monster's touches down to those that hurt and passes them to the kind's Struck.
 * Collisions and triggers both end in Touched, which checks the figure's state, the collider's tag
 * and the monster's size in turn. The static helpers play pooled effects and sounds, blend colours
 * and free body parts without needing a figure. LeaveCorpse ends a figure's life as a runner, and
 * the animator setters remember the last value sent.
 */
#include "game/city/crowds/figure.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/city/destructibles/dont_colliding_with_player.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/particles/particle.h"
#include "game/core/particles/particles_pool.h"

namespace Game::Stickmens {

using Core::Tools::Pool::Particles::ParticlesPool;

void Figure::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) Touched(collision.collider->GetGameObject(), collision.bodyObject);
}

// The melee colliders may be triggers; a touch is a touch.
void Figure::OnTriggerEnter(engine::Collider& other) {
  // A collider may have no rigidbody; Touched ignores such a touch, since the monster is looked up
  // on the body's object.
  const engine::Rigidbody* body = other.AttachedRigidbody();
  Touched(other.GetGameObject(), body ? &body->GetGameObject() : nullptr);
}

void Figure::Touched(const engine::GameObject& collider, const engine::GameObject* body) {
  if (!TakesHits() || !body) return;
  const bool crush = collider.CompareTag(PLAYER_TAG);
  if (!crush && !collider.CompareTag(ATTACK_TAG)) return;
  auto* monster = body->GetComponent<Player::BaseCharacter>();
  if (!monster) return;
  // At Size 0.7 the body does nothing (0.7 < 1) but the melee colliders strike (0.7 x 1.5 = 1.05);
  // melee starts to count at about 0.67.
  const float reach = crush ? monster->Size() : monster->Size() * ATTACK_SIZE_FACTOR;
  if (reach >= 1) Struck(*monster);
}

bool Figure::TakesHits() const {
  return !_isDead && !LevelManager::IsPaused() && !LevelManager::IsFinished();
}

engine::Transform* Figure::PlaySplash() const {
  return PlaySplashAt(_splashParticleName, GetTransform());
}

engine::Transform* Figure::PlaySplashAt(const std::string& name, const engine::Transform& at) {
  if (name.empty()) return nullptr;
  auto* effect = ParticlesPool::PlayParticle(name, at.Position(), at.Rotation(), at.LossyScale());
  return effect ? &effect->GetTransform() : nullptr;
}

void Figure::PlayDeathSound(engine::Transform* at) { PlayOnce(AnyOf(DEATH_SOUNDS), at); }

void Figure::PlayOnce(const char* name, engine::Transform* at) {
  using Core::Audio::AudioController;
  // Matched by name and not by place, so the same sound playing far away also keeps this one
  // silent. Different shouts of the six may still overlap.
  if (!AudioController::FindPlayers(name).empty()) return;
  if (Core::Audio::AudioPlayer* player = AudioController::CreatePlayer(name))
    player->SetGroup(Core::Audio::AudioGroup::Sound)
        .SetSource(Core::Audio::SourceType::Type3D)
        .SetTarget(at)
        .SetMinDistance(SOUND_MIN_DISTANCE)
        .SetMaxDistance(SOUND_MAX_DISTANCE)
        .Play();
}

engine::Transform* Figure::PlayOn(const std::string& name, engine::Transform& on,
                                  const engine::Quaternion& rotation) {
  if (name.empty()) return nullptr;
  auto* effect =
      ParticlesPool::PlayParticle(name, engine::Vector3(0), rotation, engine::Vector3(1), &on);
  return effect ? &effect->GetTransform() : nullptr;
}

engine::Tween Figure::BlendTo(const std::vector<engine::MaterialPtr>& materials,
                              const engine::Color& color, float seconds) {
  struct Part {
    engine::MaterialPtr material;
    engine::Color from;
  };
  // The starting colours are read now, not when the tween first ticks, and each material keeps its
  // own. At t = 0.5 every part is halfway between its own start and the shared target.
  std::vector<Part> parts;
  parts.reserve(materials.size());
  for (const engine::MaterialPtr& material : materials)
    parts.push_back({material, material->GetColor()});
  // The closure owns the list, because the tween runs on after the caller's vector may be gone.
  return engine::tween::Value(
      [parts = std::move(parts), color](float t) {
        for (const Part& part : parts) part.material->SetColor(engine::Lerp(part.from, color, t));
      },
      0.0f, 1.0f, seconds);
}

engine::Tween Figure::TintBelow(engine::GameObject* mesh, const engine::Color& color,
                                float seconds) {
  std::vector<engine::MaterialPtr> materials;
  if (mesh)
    for (engine::MeshRenderer* renderer : mesh->GetComponentsInChildren<engine::MeshRenderer>(true))
      // The renderer's own copies: the parts of every unit share their looks.
      for (const engine::MaterialPtr& material : renderer->GetMaterials())
        materials.push_back(material);
  // With no mesh the list is empty, yet the caller still gets a tween of the full length to chain
  // on.
  return BlendTo(materials, color, seconds);
}

void Figure::SetFree(engine::Rigidbody& body, engine::Collider* collider) {
  body.SetConstraints(engine::RigidbodyConstraints::None);
  body.SetUseGravity(true);
  body.SetIsKinematic(false);
  // Enabled only after the other settings, so that the body wakes already unconstrained, under
  // gravity and not kinematic.
  body.SetEnabled(true);
  if (collider) collider->SetEnabled(true);
}

void Figure::SetAlight(engine::GameObject* main, const std::string& burst,
                       const std::vector<engine::Handle<engine::GameObject>>& limbs,
                       const std::string& flame) {
  const engine::Quaternion none = engine::math::Identity();
  // The crackle is placed at the burst's transform, not at main's. Without a main there is neither
  // burst nor crackle, but the limbs still catch fire.
  if (main) PlayOnce(BURN_SOUND, PlayOn(burst, main->GetTransform(), none));
  for (const engine::Handle<engine::GameObject>& point : limbs)
    if (engine::GameObject* limb = point.Get()) PlayOn(flame, limb->GetTransform(), none);
}

void Figure::LeaveCorpse() {
  // From here TakesHits is false, so no later touch reaches Struck. HoldStill and the animator
  // setters check their handles, since the parts they drive are removed below.
  _isDead = true;
  GetGameObject().AddComponent<DestroyableObjects::DontCollidingWithPlayer>();
  if (engine::Animator* animator = _animator.Get()) engine::Destroy(*animator);
  if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
  if (engine::Collider* collider = _collider.Get()) engine::Destroy(*collider);
}

void Figure::HoldStill() {
  // The agent's goal becomes the spot it is on, which ends the run without disabling it.
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(GetTransform().Position());
}

void Figure::SetIsRun(bool run) {
  // The remembered value starts as false, so a new figure told not to run sends nothing; the
  // animator is expected to start with the flag off.
  if (run == _isRun) return;
  _isRun = run;
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_RUN, run);
}

void Figure::SetAnimationSpeed(float speed) {
  // An exact comparison: even a tiny change of speed is passed on, and only a repeat is dropped.
  // The first value assumed is 1.
  if (speed == _animationSpeed) return;
  _animationSpeed = speed;
  if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(speed);
}

}  // namespace Game::Stickmens
