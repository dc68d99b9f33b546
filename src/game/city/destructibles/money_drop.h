#pragma once
// A drop of coins, the component of the templates "[MoneyDrop]" (destructibles, tower-defence
// enemies) and "[StickmenMoneyDrop]" (stickmen, SWAT units). Init(moneyCount) raises the count by
// the current monster's luck (rounding halves to even), shows a coin burst sized to it, plays the
// drop effect and flies to the MoneyHolder (see DropFlight), where it pays the level's
// AddMoneyPanel. A drop of nothing is destroyed at once and shows and pays nothing.

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "game/city/destructibles/drop_flight.h"

namespace Game::DestroyableObjects {

class MoneyDrop : public DropFlight {
 public:
  static constexpr const char* PREFAB = "[MoneyDrop]";
  static constexpr const char* STICKMEN_PREFAB = "[StickmenMoneyDrop]";

  static void Fields(engine::FieldList<MoneyDrop>& f) {
    f.Add("_moneyDropParticle", &MoneyDrop::_moneyDropParticle);
    f.Add("_moneyDropSubParticle", &MoneyDrop::_moneyDropSubParticle);
  }

  // A copy of `prefab` placed at `at` (see DropFlight::Place).
  static MoneyDrop* Place(const char* prefab, const engine::GameObject& at) {
    return DropFlight::Place<MoneyDrop>(prefab, at);
  }
  // `moneyCount` raised by `luck` percent, to the nearest integer with halves to even.
  static int WithLuck(int moneyCount, float luck);
  // The coins the burst shows for a paid count.
  static int CoinsShown(int count);
  // The luck in percent of the monster of this run ("CurrentMonster" in the catalogue); 0 when the
  // run has no valid monster (the monster's boosters report that when the level starts).
  static float CurrentLuck();

  void Init(int moneyCount);
  // What the drop pays on arrival, luck included.
  int Count() const { return _count; }

 private:
  void Pay();

  engine::Handle<engine::ParticleSystem> _moneyDropParticle;
  engine::Handle<engine::ParticleSystem> _moneyDropSubParticle;
  int _count = 0;
};

}  // namespace Game::DestroyableObjects
