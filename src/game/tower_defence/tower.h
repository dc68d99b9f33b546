#pragma once
// The tower the monster defends. It takes damage only from the particles of an emitter tagged
// "Bullet" that carries a Bullet (an attacker's shot), never while the level is paused, and never
// once fallen. Every hit fires "Damage" on _damage and shows the hit points (0..100) on _bar; the
// hit that takes the last of them fells the tower: it enables _destroy (the fall, which calls
// EnableDestroyedParts to let the pieces go) and raises OnDead, once.

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/tower_defence/td_actors.h"

namespace TD {

class Tower : public engine::Component {
 public:
  static constexpr const char* DAMAGE_TRIGGER = "Damage";
  static constexpr float MAX_HP = 100;

  static void Fields(engine::FieldList<Tower>& f) {
    f.Add("_damage", &Tower::_damage);
    f.Add("_bar", &Tower::_bar);
    f.Add("_destroy", &Tower::_destroy);
    f.Add("_parts", &Tower::_parts);
    f.Add("_hp", &Tower::_hp);
  }

  engine::Event<> OnDead;

  float Hp() const { return _hp; }
  bool IsDead() const { return _isDead; }

  void GiveDamage(float damage);
  // Releases every frozen axis of every piece, so that they fall freely.
  void EnableDestroyedParts();

  void OnParticleCollision(engine::GameObject& emitter) override;

 private:
  engine::Handle<engine::Animator> _damage;
  engine::Handle<TowerHpDisplay> _bar;
  engine::Handle<engine::Animator> _destroy;
  std::vector<engine::Handle<engine::Rigidbody>> _parts;
  bool _isDead = false;
  float _hp = MAX_HP;
};

}  // namespace TD
