#pragma once
// The laser. It sits on the laser's own object under the monster model, beside the laser's
// animation state machine, which starts disabled: 2 s after the laser is first run it is enabled
// and the machine plays the shots (aim, fire, rest) on its own. A shot calls Unlink() as it fires,
// so that the beam stays where it was fired while the monster walks on, and Link() when it ends,
// which puts the laser back at the model's eye. The model's OnNeedStopAttack sets "IsFinished" on
// the machine, which ends the shooting. Its wait counts scaled time.

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/city/attacks/attack_steps.h"
#include "game/city/player/monster_info.h"

namespace Game::Player::MonsterAttacks {

class LaserShot : public engine::Component {
 public:
  static constexpr const char* IS_FINISHED = "IsFinished";
  static constexpr float START_DELAY = 2;
  // The laser's pose on the model once linked back: its beam runs along its own x.
  static constexpr float LINKED_YAW = -90;

  static void Fields(engine::FieldList<LaserShot>& f) {
    f.Add("_laser", &LaserShot::_laser);
    f.Add("_monsterInfo", &LaserShot::_monsterInfo);
  }

  // Remembers the laser's parent and detaches the laser, leaving it where it is in the world.
  void Unlink();
  // Puts the laser back under the remembered parent at its linked pose.
  void Link();
  bool IsLinked() const { return !_unlinked; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Step { Enable };

  void Finish();

  engine::Handle<engine::Animator> _laser;
  engine::Handle<Game::Player::MonsterInfo> _monsterInfo;
  engine::Handle<engine::GameObject> _parent;
  bool _unlinked = false;
  AttackSteps<Step> _steps{AttackClock::Scaled};
  engine::EventToken _stopToken;
};

}  // namespace Game::Player::MonsterAttacks
