#pragma once
// What the tower-defence level manager asks of its interface: the count of living attackers, the
// tower's hit-point bar and the two result screens. The scene sets each on the manager (or on the
// tower); the screens of the level derive from these classes.

#include <functional>

#include "engine/core/component.h"

namespace TD {

// Shows how many attackers are alive.
class EnemyCountDisplay : public engine::Component {
 public:
  virtual void SetCount(int count) = 0;
};

// Shows the tower's hit points, 0..100.
class TowerHpDisplay : public engine::Component {
 public:
  virtual void Set(float hpPercent) = 0;
};

// Pays a won level (the coins picked up in it plus the kill bonuses) and leads back to the
// laboratory. PlayAnim runs once per level.
class LevelWinScreen : public engine::Component {
 public:
  virtual void PlayAnim(int money) = 0;
};

// Offers a lost level again. Exactly one of the callbacks runs later: onSucces once the player has
// earned the retry, onFailed when the player refuses it.
class LevelFailScreen : public engine::Component {
 public:
  virtual void Show(std::function<void()> onSucces, std::function<void()> onFailed) = 0;
};

}  // namespace TD
