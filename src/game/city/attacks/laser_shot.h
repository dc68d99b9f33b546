#pragma once
// The laser. It sits on the laser's own object under the monster model, beside the laser's
// animation state machine (see AnimatedAttack), which plays the shots (aim, fire, rest) once it
// is woken 2 s in. A shot calls Unlink() as it fires, so that the beam stays where it was fired
// while the monster walks on, and Link() when it ends, which puts the laser back at the model's
// eye. The model's OnNeedStopAttack sets "IsFinished", which ends the shooting.

#include "engine/core/object.h"
#include "game/city/attacks/animated_attack.h"

namespace Game::Player::MonsterAttacks {

class LaserShot : public AnimatedAttack {
 public:
  // The laser's pose on the model once linked back: its beam runs along its own x.
  static constexpr float LINKED_YAW = -90;

  static void Fields(engine::FieldList<LaserShot>& f) { AddFields(f, "_laser"); }

  // Remembers the laser's parent and detaches the laser, leaving it where it is in the world.
  void Unlink();
  // Puts the laser back under the remembered parent at its linked pose.
  void Link();
  bool IsLinked() const { return !_unlinked; }

 private:
  engine::Handle<engine::GameObject> _parent;
  bool _unlinked = false;
};

}  // namespace Game::Player::MonsterAttacks
