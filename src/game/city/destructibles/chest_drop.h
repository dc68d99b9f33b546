#pragma once
// A dropped chest, the component of the template "[ChestDrop]" that a gold stickman leaves. Init()
// plays the drop effect and flies to the ChestHolder (see DropFlight). It pays nothing: the gold
// stickman's chest is paid by the level's result.

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "game/city/destructibles/drop_flight.h"

namespace Game::DestroyableObjects {

class ChestDrop : public DropFlight {
 public:
  static constexpr const char* PREFAB = "[ChestDrop]";

  static void Fields(engine::FieldList<ChestDrop>& f) {
    f.Add("_chestDropParticle", &ChestDrop::_chestDropParticle);
  }

  // A copy of "[ChestDrop]" placed at `at` (see DropFlight::Place).
  static ChestDrop* Place(const engine::GameObject& at) {
    return DropFlight::Place<ChestDrop>(PREFAB, at);
  }

  void Init();

 private:
  engine::Handle<engine::ParticleSystem> _chestDropParticle;
};

}  // namespace Game::DestroyableObjects
