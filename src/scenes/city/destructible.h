#pragma once
// What a building, car or prop of the city is worth to the destructible set-up: the monster size
// that knocks it down, the coins it drops and how likely, whether it counts towards the level's
// destruction share and whether fire burns it. The kit's prefabs fill it from the catalogue; a
// level file may change any of it for one object. The monster's attacks read whether a swing
// crashes it and whether fire burns it through DestroyableTarget.

#include "engine/core/fields.h"
#include "game/city/attacks/attack_targets.h"

namespace Scenes::City {

class Destructible final : public Game::Player::MonsterAttacks::DestroyableTarget {
 public:
  static void Fields(engine::FieldList<Destructible>& f) {
    f.Add("_moneyPrize", &Destructible::_moneyPrize);
    f.Add("_moneyDropRate", &Destructible::_moneyDropRate);
    f.Add("_isPercentElement", &Destructible::_isPercentElement);
    f.Add("_isCrashableObject", &Destructible::_isCrashableObject);
    f.Add("_sizeForCrash", &Destructible::_sizeForCrash);
    f.Add("_isBurningObject", &Destructible::_isBurningObject);
  }

  int MoneyPrize() const { return _moneyPrize; }
  float MoneyDropRate() const { return _moneyDropRate; }
  bool IsPercentElement() const { return _isPercentElement; }
  bool IsCrashableObject() const override { return _isCrashableObject; }
  float SizeForCrash() const { return _sizeForCrash; }
  bool IsBurningObject() const override { return _isBurningObject; }

 private:
  int _moneyPrize = 1;
  float _moneyDropRate = 100;
  bool _isPercentElement = false;
  bool _isCrashableObject = true;
  float _sizeForCrash = 1;
  bool _isBurningObject = false;
};

}  // namespace Scenes::City
