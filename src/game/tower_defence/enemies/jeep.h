#pragma once
// The car with gunners: drives at the tower and stops within its firing distance, where every
// gunner (_peoples, bool "IsIdle": true while the car drives) turns to the tower over
// _rotationSpeed seconds. Counted on "cars"; crushed or burnt it leaves its wreck (_deadModel, an
// inactive child) and goes.

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/tower_defence/enemies/tower_attacker.h"

namespace TD::Enemies {

class Jeep : public TowerAttacker {
 public:
  static constexpr const char* IS_IDLE = "IsIdle";

  static void Fields(engine::FieldList<Jeep>& f) {
    AttackerFields(f);
    f.Add("_deadModel", &Jeep::_deadModel);
    f.Add("_peoples", &Jeep::_peoples);
  }

  void Awake() override;

 protected:
  void Hold() override { SetGunnersSpeed(0); }
  void Go() override { SetGunnersSpeed(1); }
  void SetOff() override;
  void Arrive() override;
  void Crashed() override { Wreck(); }
  void Burned() override { Wreck(); }

 private:
  void SetGunnersSpeed(float speed);
  void Wreck();

  engine::Handle<engine::GameObject> _deadModel;
  std::vector<engine::Handle<engine::Animator>> _peoples;
};

}  // namespace TD::Enemies
