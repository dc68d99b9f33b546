#pragma once
// A repeating particle burst of the monster (spores, shards): _timer seconds after it is first
// run it plays its effect, and while _loopCall is set it plays it again every _timer seconds. The
// effect's particles hit as the monster does: its object carries the tag "Player", and stickmen
// and units that its particles strike react to that. The model's OnNeedStopAttack stops the
// waiting and the effect and removes this component. Its waits count scaled time.

#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "game/city/attacks/attack_steps.h"
#include "game/city/player/monster_info.h"

namespace Game::Player::MonsterAttacks {

class PasiveAttackParticle : public engine::Component {
 public:
  static constexpr float MIN_LOOP_TIMER = 0.05f;

  static void Fields(engine::FieldList<PasiveAttackParticle>& f) {
    f.Add("_monsterInfo", &PasiveAttackParticle::_monsterInfo);
    f.Add("_passiveAttackParticle", &PasiveAttackParticle::_passiveAttackParticle);
    f.Add("_timer", &PasiveAttackParticle::_timer);
    f.Add("_loopCall", &PasiveAttackParticle::_loopCall);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Step { Play };

  void Stop();

  engine::Handle<Game::Player::MonsterInfo> _monsterInfo;
  engine::Handle<engine::ParticleSystem> _passiveAttackParticle;
  float _timer = 1;
  bool _loopCall = false;
  AttackSteps<Step> _steps{AttackClock::Scaled};
  engine::EventToken _stopToken;
};

}  // namespace Game::Player::MonsterAttacks
