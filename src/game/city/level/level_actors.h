#pragma once
// What the level manager asks of the level's other actors when the level starts and ends. The
// scene sets each of them on the level manager (or, for the spawn points, simply holds them); the
// components that play these parts derive from the classes below: the win and fail sequences,
// the extra-time offer panel, the SWAT spawner and the gold stickmen's spawn points.

#include <functional>

#include "engine/core/component.h"

namespace Game {

// A sequence that ends the level: the win or the fail sequence. Show() starts it; it runs once.
class LevelEndSequence : public engine::Component {
 public:
  virtual void Show() = 0;
};

// The offer of extra time for a rewarded advert when the countdown has run out. Show() presents
// it with the share of the chest progress reached (0..100). Exactly one of the two callbacks runs
// later: onSucces once the player has watched the advert to its end, onFailed when the offer is
// closed without it.
class TimeOutOffer : public engine::Component {
 public:
  virtual void Show(int percent, std::function<void()> onSucces,
                    std::function<void()> onFailed) = 0;
};

// Sends the level's SWAT waves; StopSpawning() ends them for the rest of the level.
class WaveSpawner : public engine::Component {
 public:
  virtual void StopSpawning() = 0;
};

// A place a gold stickman may start from. The level keeps a few of them when it starts and calls
// Init() on each, which puts its gold stickman in play; the others are removed.
class GoldSpawnPoint : public engine::Component {
 public:
  virtual void Init() = 0;
};

}  // namespace Game
