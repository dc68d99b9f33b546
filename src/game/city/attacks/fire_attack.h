#pragma once
// The fire breath. While the player steers and its zone holds a victim or a burnable building,
// it bursts: the flame plays, 0.15 s later its "Fire" volume switches on, 0.35 s after that both
// stop. A burst at buildings alone (no stickman, no SWAT unit) comes at once and rests 2 s after;
// one with people in reach gives them 0.5 s to run first and rests 1 s. With nothing to burn it
// looks again every 0.5 s. Every wait counts real time.

#include "game/city/attacks/breath_attack.h"

namespace Game::Player::MonsterAttacks {

class FireAttack : public BreathAttack {
 public:
  static constexpr const char* FIRE_TAG = "Fire";
  static constexpr float CHECK_DELAY = 0.5f;
  static constexpr float VICTIM_DELAY = 0.5f;
  static constexpr float VOLUME_DELAY = 0.15f;
  static constexpr float FLAME_TIME = 0.35f;
  static constexpr float OBJECT_REST = 2;
  static constexpr float VICTIM_REST = 1;

  static void Fields(engine::FieldList<FireAttack>& f) {
    AddFields(f, "_fireParticle", "_fireDamage");
  }

  FireAttack() : BreathAttack(DestroyableFilter::Burning) {}

 private:
  void Run(Step step) override;

  bool _objectOnly = false;
};

}  // namespace Game::Player::MonsterAttacks
