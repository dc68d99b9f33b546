#pragma once
// The laboratory's tower-defence star bar: the stars earned by city wins. Stars the bar has shown
// before stand at once; newly earned ones pop in one after another (each only once: the count
// shown is stored), after the new-ingredient presentation has finished. With all three the bar
// pulses, shows its alert and sounds a siren: the next level is the tower-defence one.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Core::Audio {
class AudioPlayer;
}

class Star;

namespace TD::Bar {

class StarsBar : public engine::Component {
 public:
  static constexpr float START_DELAY = 1.0f;
  static constexpr float STAR_INTERVAL = 0.5f;
  static constexpr const char* ALARM_SOUND = "alarm_siren_loop_01";
  static constexpr float ALARM_VOLUME = 0.7f;

  // Scene-set fields, each under its member's name; set before the bar comes alive.
  static void Fields(engine::FieldList<StarsBar>& f);

  StarsBar() = default;
  StarsBar(const StarsBar&) = delete;

  // Starts the bar's animation (the laboratory's entrance calls it once per visit).
  void Show();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Shown stars at the end of their show, the others at its start.
  void PoseStars();
  engine::Routine ShowStars();

  std::vector<engine::Handle<Star>> _stars;
  engine::Handle<engine::GameObject> _alert;
  engine::Handle<engine::Animator> _scaleAnim;
  engine::Handle<Core::Audio::AudioPlayer> _player;
  engine::RoutineHandle _showing;
};

}  // namespace TD::Bar
