#pragma once
// One stickman of a crowd (see Runner for running, resting, the pause and the monster's touch).
//
// Every death ends in one of four ways, each visibly its own:
// - splash (crushed by the body, struck by the melee, splashed by the monster's particles, or the
//   end of a dissolving): OnDeath, the splash effect where it stood, a death shout for a touch,
//   the pay, and the stickman is gone;
// - burned (a "Fire" volume): OnDeath, the figure (drawn in one piece while it lives) unfolds into
//   its parts and its limbs fall apart as loose rigid bodies, a burst of flame and a flame on
//   every limb, the body blackens over BURN_TINT_TIME, the pay; the charred ragdoll stays and
//   fades like debris;
// - dissolved (an "Acid" volume, once): the body turns _acidColor over _acidDamageTimer, and half
//   a second (real time) later it dies a splash death without a shout;
// - petrified (a "Stone" volume, once): OnDeath without pay, the body greys over STONE_TINT_TIME
//   and its animation runs down; the statue stays, and crushing it later is a splash death that
//   pays (the crowd has already counted it).
// An "Ice" volume freezes it for FREEZE_TIME seconds of real time, animation stopped and held
// still; it then runs on to where it was last sent. Paying means a pop of the vibrator, one more
// on the stickmen tally and a coin drop of STICKMEN_MONEY before the monster's luck.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/parts_renderer.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/city/crowds/runner.h"
#include "game/city/destructibles/money_drop.h"
#include "game/ui/stickmens_counter.h"

namespace Game::Stickmens {

class Stickmen : public Runner {
 public:
  static constexpr float RUN_SPEED = 1.5f;
  static constexpr int STICKMEN_MONEY = 10;
  static constexpr const char* MONEY_DROP_PREFAB = DestroyableObjects::MoneyDrop::STICKMEN_PREFAB;

  static constexpr float FREEZE_TIME = 2.5f;
  static constexpr float BURN_TINT_TIME = 0.5f;
  static constexpr float STONE_TINT_TIME = 0.5f;
  static constexpr float ACID_SPLASH_DELAY = 0.5f;
  static constexpr const char* ICE_CRACK_SOUNDS[] = {"ice_crach_stickman", "ice_crach_stickman2"};

  static void Fields(engine::FieldList<Stickmen>& f) {
    RunnerFields(f);
    f.Add("_ragdoll", &Stickmen::_ragdoll);
    f.Add("_ragdollCollider", &Stickmen::_ragdollCollider);
    f.Add("_burnColor", &Stickmen::_burnColor);
    f.Add("_mesh", &Stickmen::_mesh);
    f.Add("_figure", &Stickmen::_figure);
    f.Add("_fireMainParticleName", &Stickmen::_fireMainParticleName);
    f.Add("_fireMain", &Stickmen::_fireMain);
    f.Add("_fireIdleParticleName", &Stickmen::_fireIdleParticleName);
    f.Add("_fireIdle", &Stickmen::_fireIdle);
    f.Add("_iceParticleName", &Stickmen::_iceParticleName);
    f.Add("_acidColor", &Stickmen::_acidColor);
    f.Add("_acidDamageTimer", &Stickmen::_acidDamageTimer);
    f.Add("_stoneColor", &Stickmen::_stoneColor);
    f.Add("_stoneParticleName", &Stickmen::_stoneParticleName);
  }

  // Raised when the stickman dies (or turns to stone), with itself.
  engine::Event<Stickmen&> OnDeath;

  void SetTarget(const engine::Vector3& target);

  bool IsFreezed() const { return _isFreezed; }
  bool IsStoned() const { return _isStoned; }
  bool IsAcided() const { return _isAcided; }
  bool IsBurned() const { return _isBurned; }
  const std::vector<engine::Handle<engine::Rigidbody>>& Ragdoll() const { return _ragdoll; }
  const std::vector<engine::Handle<engine::Renderer>>& Mesh() const { return _mesh; }
  engine::PartsRenderer* FigureRenderer() const { return _figure.Get(); }

  // The scene's stickmen tally, told of every paid death; the group hands it over.
  void SetCounter(UI::StickmensCounter* counter) { _counter = counter; }

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  void Killed(bool withSound) override { SplashDeath(withSound); }
  void RaiseDeath() override { OnDeath.Raise(*this); }
  void Reward() override { Pay(); }
  bool IsHeld() const override { return _isStoned || _isFreezed; }
  void SplashDeath(bool withSound);
  void Burn();
  void Freeze();
  void Thaw();
  void Acid();
  void Stone();
  void Pay();
  // Gives every part of the body its own material and turns it to `color` over `seconds`.
  engine::Tween Tint(const engine::Color& color, float seconds);

  std::vector<engine::Handle<engine::Rigidbody>> _ragdoll;
  std::vector<engine::Handle<engine::Collider>> _ragdollCollider;
  engine::Color _burnColor{0, 0, 0, 1};
  // Every renderer of the body: a tint reaches the figure and its parts alike.
  std::vector<engine::Handle<engine::Renderer>> _mesh;
  // The living figure drawn in one piece; a burn unfolds it into its parts, the ragdoll's limbs.
  engine::Handle<engine::PartsRenderer> _figure;
  std::string _fireMainParticleName = "stickmen_fire_explosion";
  engine::Handle<engine::GameObject> _fireMain;
  std::string _fireIdleParticleName = "stickmen_fire_idle";
  std::vector<engine::Handle<engine::GameObject>> _fireIdle;
  std::string _iceParticleName;
  engine::Color _acidColor{1, 0, 1, 1};
  float _acidDamageTimer = 0.5f;
  engine::Color _stoneColor{0.25f, 0.25f, 0.25f, 1};
  std::string _stoneParticleName;
  engine::Tween _freezeTimer;
  // The acid death on its way (the tint, then the wait), or the stone tint.
  engine::Tween _acidTimer;
  engine::Tween _animationTween;
  engine::Handle<UI::StickmensCounter> _counter;
  bool _isFreezed = false;
  bool _isAcided = false;
  bool _isStoned = false;
  bool _isBurned = false;
};

}  // namespace Game::Stickmens
