/*
 * Turns physics contacts into damage or elemental states and carries each one through to its
 * outcome. Collisions, triggers and particles first pass TakesContact; blows then go to Hit, which
 * adds up damage until HP reaches zero, while element volumes go to their own methods. Crushing,
 * burning and acid deaths share Die, which sets _isDead before any event, so listeners see a dead
 * attacker and further contacts are refused. Destroy is the separate way out for an attacker that
 * leaves without being killed.
 */
#include "game/tower_defence/enemies/enemy.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/city/destructibles/money_drop.h"
#include "game/city/player/base_character.h"
#include "game/tower_defence/td_level_state.h"

namespace TD::Enemies {

using Game::Player::BaseCharacter;

namespace {

// The monster a collider of it belongs to: on its body's object, or above the collider.
const BaseCharacter* MonsterOf(const engine::GameObject& collider, const engine::GameObject* body) {
  if (body)
    if (const auto* monster = body->GetComponent<BaseCharacter>()) return monster;
  return collider.GetComponentInParent<BaseCharacter>();
}

}  // namespace

// The share of hit points left: size 4 with 1.5 damage gives 2.5 / 4 = 0.625, and damage beyond
// the size gives 0. A size of zero or less also gives 0 instead of dividing, so the first hit
// kills.
float Enemy::HP() const {
  const float left =
      std::clamp(_sizeForCrash - _takedDamage, 0.0f, std::numeric_limits<float>::max());
  return _sizeForCrash > 0 ? left / _sizeForCrash : 0.0f;
}

bool Enemy::LevelHolds() { return LevelState::IsPaused() || LevelState::IsFinished(); }

bool Enemy::TakesContact() const { return !_isDead && !LevelHolds(); }

void Enemy::OnCollisionEnter(const engine::Collision& collision) {
  if (!TakesContact() || !_canBeCrashed || !collision.collider) return;
  const engine::GameObject& part = collision.collider->GetGameObject();
  const bool body = part.CompareTag(PLAYER_TAG);
  if (!body && !part.CompareTag(ATTACK_TAG)) return;
  if (const BaseCharacter* monster = MonsterOf(part, collision.bodyObject))
    Hit(body ? monster->Size() : monster->Size() * ATTACK_DAMAGE_FACTOR);
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
  if (!TakesContact()) return;
  const engine::GameObject& volume = other.GetGameObject();
  // Burning needs no state flag of its own, unlike the other elements: it kills at once, and the
  // dead take no contact.
  if (volume.CompareTag(FIRE_TAG) && _canBeBurned) return Burn();
  if (volume.CompareTag(ICE_TAG) && _canBeFrozen && !_isFrozen) return Freeze();
  if (volume.CompareTag(ACID_TAG) && _canBeAcided && !_isAcided) return Acid();
  if (volume.CompareTag(STONE_TAG) && _canBeStoned && !_isStoned) return Stone();
  // The melee colliders may be triggers; a blow is a blow.
  if (volume.CompareTag(ATTACK_TAG) && _canBeCrashed) {
    const engine::Rigidbody* body = other.AttachedRigidbody();
    if (const BaseCharacter* monster = MonsterOf(volume, body ? &body->GetGameObject() : nullptr))
      Hit(monster->Size() * ATTACK_DAMAGE_FACTOR);
  }
}

void Enemy::OnParticleCollision(engine::GameObject& emitter) {
  if (!TakesContact() || !_canBeCrashed || !emitter.CompareTag(PLAYER_TAG)) return;
  if (const auto* monster = emitter.GetComponentInParent<BaseCharacter>()) Hit(monster->Size());
}

void Enemy::Hit(float damage) {
  _takedDamage += damage;
  // Updated before the death check, so the bar is also sent the final zero.
  if (EnemyHpBar* bar = _hpBar.Get()) bar->SetHP(HP());
  if (HP() > 0) return;
  Die();
  OnCrashed.Raise();
  Crashed();
}

void Enemy::Die() {
  // A crushed or burned attacker may still be dissolving; killing the tween keeps it from dying a
  // second time.
  _acidKillTween.Kill();
  _isDead = true;
  // Before the events: a kind removes its object in its reaction, and outside a frame that is at
  // once.
  GiveDrop();
  OnDead.Raise(*this);
}

void Enemy::Burn() {
  Die();
  OnBurned.Raise();
  Burned();
}

void Enemy::Freeze() {
  _isFrozen = true;
  OnFrozen.Raise();
  Frozen();
}

void Enemy::Acid() {
  _isAcided = true;
  OnAcided.Raise();
  Acided();
  // The tween captures `this`, so each path that ends the attacker has to kill it. Blows still
  // count while it runs, and its progress goes from 0 to 1 through OnAciding.
  _acidKillTween = engine::tween::Value([this](float progress) { OnAciding.Raise(progress); }, 0.0f,
                                        1.0f, _acidKillTime)
                       .SetTarget(*this)
                       .OnComplete([this] {
                         if (_isDead) return;
                         Die();
                         OnAcidDead.Raise();
                         AcidDead();
                       });
}

// Crushing stays possible because _canBeCrashed is untouched. A second stone contact is stopped by
// _isStoned, so _canBeStoned need not be cleared.
void Enemy::Stone() {
  _isFrozen = false;
  _isAcided = false;
  // The stone takes the place of a dissolving death.
  _acidKillTween.Kill();
  _isStoned = true;
  _canBeBurned = false;
  _canBeAcided = false;
  _canBeFrozen = false;
  OnStoned.Raise();
  Stoned();
}

// A rate of 30 pays for draws below 30, and a rate of 0 never pays. The drop is placed even when
// it does not pay, and is then given 0 coins.
void Enemy::GiveDrop() {
  using Game::DestroyableObjects::MoneyDrop;
  // The source's draw includes 100 itself, which a rate of 100 must still pay for.
  const bool pays = _moneyDropRate >= 100 || engine::Random::Range(0.0f, 100.0f) < _moneyDropRate;
  if (MoneyDrop* drop = MoneyDrop::Place(MoneyDrop::PREFAB, GetGameObject()))
    drop->Init(pays ? _moneyDrop : 0);
}

void Enemy::Destroy() {
  _acidKillTween.Kill();
  // Set before the event, so listeners already see the attacker as dead.
  _isDead = true;
  OnDead.Raise(*this);
  engine::Destroy(GetGameObject());
}

void Enemy::LeaveWreck(engine::GameObject* deadModel) {
  if (deadModel) {
    // Where it stands: the wreck keeps its place in the world.
    deadModel->GetTransform().SetParent(GetTransform().Parent());
    deadModel->SetActive(true);
  }
  engine::Destroy(GetGameObject());
}

void Enemy::OnDestroy() { _acidKillTween.Kill(); }

}  // namespace TD::Enemies
