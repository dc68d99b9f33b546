#pragma once
// What a coin or chest drop does after its effect: EFFECT_TIME seconds later (real time, so that a
// slow motion does not hold the reward back) it leaves where it fell for its holder, re-parented
// under the holder's object, and flies there over FLIGHT_TIME seconds of game time along the
// straight line from where it was to where the holder is at each step (a holder that moves is
// followed). On arrival it plays "Money_drop" unless more than ARRIVAL_SOUND_LIMIT players
// already hold that clip, and LINGER_TIME seconds (real time) later it is destroyed.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Game::DestroyableObjects {

class DropFlight : public engine::Component {
 public:
  static constexpr float EFFECT_TIME = 1;
  static constexpr float FLIGHT_TIME = 0.9f;
  static constexpr float LINGER_TIME = 1;
  static constexpr const char* ARRIVAL_SOUND = "Money_drop";
  static constexpr float ARRIVAL_VOLUME = 0.5f;
  static constexpr int ARRIVAL_SOUND_LIMIT = 4;

  // Builds `prefab` at `at`'s world position and rotation under `at`'s parent and returns its
  // drop of type Drop; nothing (with a logged error) for a prefab that is missing or carries none.
  template <class Drop>
  static Drop* Place(const char* prefab, const engine::GameObject& at) {
    engine::GameObject* made = PlaceCopy(prefab, at);
    Drop* drop = made ? made->GetComponent<Drop>() : nullptr;
    if (made && !drop) Missing(prefab, *made);
    return drop;
  }

 protected:
  // Where a holder is now, and the object it keeps its drops under (null: the scene's root).
  struct Holder {
    engine::Vector3 (*position)();
    engine::GameObject* (*parent)();
  };

  // Starts the wait, the flight to `holder` and the end; `arrived` runs when the flight ends.
  void FlyTo(Holder holder, std::function<void()> arrived);

 private:
  static engine::GameObject* PlaceCopy(const char* prefab, const engine::GameObject& at);
  static void Missing(const char* prefab, engine::GameObject& made);
  static void PlayArrivalSound();
  void Leave(Holder holder, std::function<void()> arrived);

  engine::Tween _tween;
};

}  // namespace Game::DestroyableObjects
