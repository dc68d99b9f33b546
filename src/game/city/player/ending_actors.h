#pragma once
// What the win and fail sequences ask of the monster and of the camera that follows it. The
// monster's body and the camera follow derive from these; a level without them still ends in
// its result panel.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Game::Player {

// The monster as the end sequences see it.
class EndingMonster : public engine::Component {
 public:
  // Its boosters stop for the rest of the level.
  virtual void StopBoosters() = 0;
  // The active model's attacks end: its "stop attacking" event is raised and its melee attack,
  // if it has one, stops.
  virtual void StopAttacks() = 0;
  // The body stops moving.
  virtual void Stop() = 0;
  // The active model's object, whose animator plays "OnWin" and "OnFail"; null without one.
  virtual engine::GameObject* ActiveModel() = 0;
};

// The camera's follow of the monster; Stop() lets the sequence move the camera on its own.
class CameraFollow : public engine::Component {
 public:
  virtual void Stop() = 0;
};

}  // namespace Game::Player
