/*
 * Turns bullet hits into lost hit points and, on the last one, into the fall. OnParticleCollision
 * filters the hits and GiveDamage applies them.
 */
#include "game/tower_defence/tower.h"

#include "engine/core/game_object.h"
#include "game/tower_defence/bullet.h"
#include "game/tower_defence/td_level_state.h"

namespace TD {

void Tower::OnParticleCollision(engine::GameObject& emitter) {
  if (_isDead || !emitter.CompareTag(Bullet::BULLET_TAG)) return;
  if (const Bullet* bullet = emitter.GetComponent<Bullet>()) GiveDamage(bullet->Damage());
}

void Tower::GiveDamage(float damage) {
  if (LevelState::IsPaused() || _isDead) return;
  _hp -= damage;
  const bool falls = _hp <= 0;
  // Overkill is cut to 0: 5 points left and a hit of 20 show 0, not -15. Setting _isDead before
  // the event turns away further damage dealt by a listener.
  if (falls) {
    _hp = 0;
    _isDead = true;
    if (engine::Animator* destroy = _destroy.Get()) destroy->SetEnabled(true);
  }
  if (TowerHpDisplay* bar = _bar.Get()) bar->Set(_hp);
  if (engine::Animator* animator = _damage.Get()) animator->SetTrigger(DAMAGE_TRIGGER);
  // Last: a listener may end the level, or the scene.
  if (falls) OnDead.Raise();
}

void Tower::EnableDestroyedParts() {
  for (const engine::Handle<engine::Rigidbody>& handle : _parts)
    if (engine::Rigidbody* part = handle.Get())
      part->SetConstraints(engine::RigidbodyConstraints::None);
}

}  // namespace TD
