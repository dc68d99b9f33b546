#pragma once
// What the fire breath and the ice blast share: a search zone (the trigger on the attack's own
// object) with its victims, a damage volume switched on only during a burst, the burst's effect,
// and a cycle of pending steps on real time that a subclass runs. Both burst only while the
// player steers. On the model's OnNeedStopAttack the effect stops and the attack's object goes,
// taking its pending step with it.

#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "game/city/attacks/attack_steps.h"
#include "game/city/attacks/attack_targets.h"
#include "game/city/player/base_character.h"
#include "game/city/player/monster_info.h"

namespace Game::Player::MonsterAttacks {

class BreathAttack : public engine::Component {
 public:
  const TargetLists& Targets() const { return _targets; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override { _targets.Enter(other); }
  void OnTriggerExit(engine::Collider& other) override { _targets.Exit(other); }

 protected:
  enum class Step { Check, Flame, VolumeOn, Out };

  explicit BreathAttack(DestroyableFilter filter) : _targets(filter) {}

  template <class T>
  static void AddFields(engine::FieldList<T>& f, const char* particle, const char* damage) {
    f.Add("_monsterInfo",
          static_cast<engine::Handle<Game::Player::MonsterInfo> T::*>(&BreathAttack::_monsterInfo));
    f.Add(particle,
          static_cast<engine::Handle<engine::ParticleSystem> T::*>(&BreathAttack::_particle));
    f.Add(damage, static_cast<engine::Handle<engine::Collider> T::*>(&BreathAttack::_damage));
    f.Add("_baseCharacter", static_cast<engine::Handle<Game::Player::BaseCharacter> T::*>(
                                &BreathAttack::_baseCharacter));
  }

  virtual void Run(Step step) = 0;
  // The player steers and the zone holds something, its dead dropped first.
  bool ReadyToBurst();
  void After(float seconds, Step step) { _tween.After(GetTime(), seconds, step); }
  void SetEffect(bool playing);
  void SetVolume(bool on);

  TargetLists _targets;

 private:
  void Stop();

  engine::Handle<Game::Player::MonsterInfo> _monsterInfo;
  engine::Handle<engine::ParticleSystem> _particle;
  engine::Handle<engine::Collider> _damage;
  engine::Handle<Game::Player::BaseCharacter> _baseCharacter;
  AttackSteps<Step> _tween{AttackClock::Real};
  engine::EventToken _stopToken;
};

}  // namespace Game::Player::MonsterAttacks
