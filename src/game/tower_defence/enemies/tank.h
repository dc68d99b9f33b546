#pragma once
// The tank: drives at the tower and stops within its firing distance; its turret (_tower) turns to
// the tower while the tank is within reach and back to rest otherwise, over _rotationSpeed seconds,
// and its gun (_fire) shoots only within reach. It flattens the destructibles it drives into
// (Crusher; its body is tagged "Enemy"). Counted on "tanks"; crushed it leaves its wreck.
//
// The turret's turn is kept here rather than in a tween: it is aimed anew every frame, and a
// frame must not make a new animation object.

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "game/city/destructibles/crusher.h"
#include "game/tower_defence/enemies/tower_attacker.h"

namespace TD::Enemies {

class Tank : public TowerAttacker, public Game::DestroyableObjects::Crusher {
 public:
  static void Fields(engine::FieldList<Tank>& f) {
    AttackerFields(f);
    f.Add("_deadModel", &Tank::_deadModel);
    f.Add("_tower", &Tank::_tower);
    f.Add("_fire", &Tank::_fire);
  }

  void Awake() override;

 protected:
  void Hold() override { StopFire(); }
  void SetOff() override { StopFire(); }
  void Aim(bool inReach) override;
  void Crashed() override;

 private:
  void StopFire();

  engine::Handle<engine::GameObject> _deadModel;
  engine::Handle<engine::GameObject> _tower;
  engine::Handle<engine::ParticleSystem> _fire;
};

}  // namespace TD::Enemies
