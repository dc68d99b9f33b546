#pragma once
// The monster's size and speed. Both start from the summoned monster's catalogue stats at its
// level (the catalogue entry at the run value "CurrentMonster") and grow with the destruction of
// the level's registered objects: BaseSize = CurrentBaseSize + 2 x DestructProgress (+ 0.5 without
// a progress bar, as in the tower-defence level), BaseSpeed = CurrentBaseSpeed x (BaseSize / 5 +
// 1). The monster root's uniform scale shows BaseSize / baseSize, times the growth factor of a
// boost.
//
// Pick-ups (a trigger tagged "GrowBooster" or "SpeedBooster" touching the monster's body) add
// timed boosts with a countdown ring each: growth makes Size 1.35 x BaseSize for _growBoosterTime
// (the "[Mushroom]" model shrinks to 0.65 and runs 1.35 x faster instead, while its Size still
// grows), speed makes Speed 1.35 x faster for _speedBoosterTime, starting 0.2 s of real time
// after the pick-up. A new pick-up restarts its boost. SWAT units slow the monster down for a
// second of real time each (AddFreezeDebuf), stacking until 0.4 is reached.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/ui/progress_bar.h"

namespace Game::Player {

class BaseCharacter;
class MonsterInfo;

class BoostersController : public engine::Component {
 public:
  static constexpr float SIZE_BOOSTER_SCALE = 1.35f;
  static constexpr float SPEED_BOOSTER_SCALE = 1.35f;
  static constexpr float FREEZE_DEBUF = 0.05f;
  static constexpr float MAX_FREEZE_DEBUF = 0.4f;
  // Seconds of the size changes, the speed changes and the rings' appearing and going.
  static constexpr float SIZE_CHANGE_TIME = 0.3f;
  static constexpr float SPEED_CHANGE_TIME = 0.5f;
  static constexpr float RING_TIME = 0.25f;
  static constexpr float PICKUP_SHRINK_TIME = 0.25f;
  // Real seconds between touching a speed booster and its boost; of a slow-down's life.
  static constexpr float SPEED_BOOSTER_DELAY = 0.2f;
  static constexpr float FREEZE_DEBUF_TIME = 1.0f;
  static constexpr const char* BOOSTER_TAG = "Booster";
  static constexpr const char* GROW_BOOSTER_TAG = "GrowBooster";
  static constexpr const char* SPEED_BOOSTER_TAG = "SpeedBooster";
  static constexpr const char* MUSHROOM_MODEL = "[Mushroom]";

  // Defined with the body's type complete (the body and its controller refer to each other).
  static void Fields(engine::FieldList<BoostersController>& f);

  float BaseSize() const;
  float BaseSpeed() const;
  float Size() const { return _isUsingGrowBoost ? BaseSize() * SIZE_BOOSTER_SCALE : BaseSize(); }
  float Speed() const { return BaseSpeed() * _currentSpeedBoost * (1 - _currentFreezeDebuf); }
  float CurrentSpeedBoost() const { return _currentSpeedBoost; }
  float CurrentFreezeDebuf() const { return _currentFreezeDebuf; }
  bool IsUsingGrowBoost() const { return _isUsingGrowBoost; }

  // A SWAT unit knocked over by the monster: its shield (halfDebuf false) or the unit itself.
  void AddFreezeDebuf(bool halfDebuf);
  void RecalculateSize(float progress);
  // The level has ended: no more pick-ups; running boosts freeze where they are.
  void Stop();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ReadCatalogue();
  void SetScale(float factor);
  void GrowBoost();
  void SpeedBoost();
  void FinishGrowBoost();
  engine::ValueTween<float> ChangeGrowth(float from, float to);
  engine::ValueTween<float> ChangeSpeedBoost(float from, float to);
  engine::ValueTween<float> Countdown(engine::Image* ring, float seconds);
  void ShowRing(engine::Image* ring);
  void HideRing(engine::Image* ring);
  void PlayEffect(bool grow, bool play) const;

  float _growBoosterTime = 2.5f;
  engine::AnimationCurve _growBoosterEase;
  float _speedBoosterTime = 2.5f;
  engine::Handle<engine::Image> _growBoosterTimer;
  engine::Handle<engine::Image> _speedBoosterTimer;
  engine::Handle<UI::ProgressBar> _progressBar;
  engine::Handle<BaseCharacter> _baseCharacter;

  bool _isUsingGrowBoost = false;
  engine::Tween _growTimerTween, _growSeterTween, _speedTimerTween, _speedSeterTween;
  engine::Tween _speedDelay;
  std::vector<engine::Tween> _freezeDebufTween;
  float _currentSpeedBoost = 1;
  float _currentFreezeDebuf = 0;
  bool _isStoped = false;

  // The catalogue entry's stats, read once when it comes alive: the level does not change them.
  float _currentBaseSize = 0;
  float _currentBaseSpeed = 0;
  float _modelBaseSize = 1;
  bool _isMushroom = false;
  // The growth factor f of the displayed scale, and whether each frame re-applies it (a boosted
  // monster keeps growing with destruction).
  float _growFactor = 1;
  bool _refreshScale = false;
  engine::EventToken _progressToken;
};

}  // namespace Game::Player
