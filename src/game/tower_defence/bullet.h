#pragma once
// The damage an attacker's shot does to the tower: it sits on the emitter (tagged "Bullet") whose
// particles the tower takes.

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace TD {

class Bullet : public engine::Component {
 public:
  static constexpr const char* BULLET_TAG = "Bullet";

  static void Fields(engine::FieldList<Bullet>& f) { f.Add("_damage", &Bullet::_damage); }

  float Damage() const { return _damage; }

 private:
  float _damage = 0.1f;
};

}  // namespace TD
