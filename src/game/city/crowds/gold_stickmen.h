#pragma once
// A gold stickman, who carries a chest and runs from the monster much faster than the crowds
// (RUN_SPEED against the stickmen's 1.5). See Runner for running, resting, the pause and the
// monster's touch; fire, ice, acid and stone do nothing to it.
//
// Its death (a crush, a strike or the monster's particles): OnDeath, the splash effect where it
// stood, a death shout for a touch, and the chest: a pop of the vibrator, one more on the gold
// tally, a "[ChestDrop]" that flies to the monster's chest holder, and the scene's slow motion.
// Then it is gone.

#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/city/crowds/runner.h"
#include "game/core/device/slow_motion.h"
#include "game/ui/stickmens_counter.h"

namespace Game::Stickmens {

class GoldStickmen : public Runner {
 public:
  static constexpr float RUN_SPEED = 4;

  static void Fields(engine::FieldList<GoldStickmen>& f) { RunnerFields(f); }

  // Raised once, when the gold stickman dies, with itself.
  engine::Event<GoldStickmen&> OnDeath;

  void SetTarget(const engine::Vector3& target);

  // The scene's gold tally and slow motion; its spawn point hands them over.
  void SetCounter(UI::GoldStickmensCounter* counter) { _counter = counter; }
  void SetSlowMotion(Core::Tools::SlowMotion* slowMotion) { _slowMotion = slowMotion; }

 private:
  void Killed(bool withSound) override { DieSplashed(withSound); }
  void RaiseDeath() override { OnDeath.Raise(*this); }
  void Reward() override { DropChest(); }
  void DropChest();

  engine::Handle<UI::GoldStickmensCounter> _counter;
  engine::Handle<Core::Tools::SlowMotion> _slowMotion;
  bool _chestDropped = false;
};

}  // namespace Game::Stickmens
