/*
 * Turns pick-ups, destruction progress and slow-downs into the monster's scale and speed. Awake
 * reads the base stats; Start, which needs the body's model to be chosen already, applies the
 * first scale and listens to the progress bar. A trigger starts a boost, whose tweens write
 * _growFactor for the shown scale or _currentSpeedBoost for Speed. A new boost kills its earlier
 * countdown and change before it stores its own, and Stop kills whatever the handles hold.
 */
#include "game/city/player/boosters_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/city/player/base_character.h"
#include "game/city/player/monster_info.h"
#include "game/core/save/buffer_manager.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"

namespace Game::Player {

namespace tween = engine::tween;

void BoostersController::Fields(engine::FieldList<BoostersController>& f) {
  f.Add("_growBoosterTime", &BoostersController::_growBoosterTime);
  f.Add("_growBoosterEase", &BoostersController::_growBoosterEase);
  f.Add("_speedBoosterTime", &BoostersController::_speedBoosterTime);
  f.Add("_growBoosterTimer", &BoostersController::_growBoosterTimer);
  f.Add("_speedBoosterTimer", &BoostersController::_speedBoosterTimer);
  f.Add("_progressBar", &BoostersController::_progressBar);
  f.Add("_baseCharacter", &BoostersController::_baseCharacter);
}

void BoostersController::Awake() { ReadCatalogue(); }

void BoostersController::ReadCatalogue() {
  const auto& monsters = MonstersDB::Current().monsters();
  const int index = Core::Tools::BufferManager::Get<int>(BufferKeys::CURRENT_MONSTER.name);
  if (index < 0 || index >= static_cast<int>(monsters.size())) {
    engine::Log::Error(engine::Log::Cat("BoostersController: \"CurrentMonster\" ", index,
                                        " is not a monster of the catalogue (", monsters.size(),
                                        " monsters)"));
    // With no monsters, size and speed stay 0 and the model size 1. Otherwise the index is
    // clamped: in a catalogue of 10, 12 gives entry 9 and -1 gives entry 0.
    if (monsters.empty()) return;
  }
  const ::MonsterInfo& info =
      monsters[static_cast<std::size_t>(std::clamp(index, 0, int(monsters.size()) - 1))];
  _currentBaseSize = info.CurrentBaseSize();
  _currentBaseSpeed = info.CurrentBaseSpeed();
  // SetScale divides by this, so a base size of zero or less becomes 1.
  _modelBaseSize = info.upgradesInfo.baseSize > 0 ? info.upgradesInfo.baseSize : 1;
}

float BoostersController::BaseSize() const {
  if (const UI::ProgressBar* bar = _progressBar.Get())
    return _currentBaseSize + 2 * bar->DestructProgress();
  return _currentBaseSize + 0.5f;
}

float BoostersController::BaseSpeed() const { return _currentBaseSpeed * (BaseSize() / 5 + 1); }

void BoostersController::Start() {
  if (const BaseCharacter* body = _baseCharacter.Get())
    if (const Game::Player::MonsterInfo* model = body->MonsterInfo())
      _isMushroom = model->GetGameObject().Name() == MUSHROOM_MODEL;
  SetScale(1);
  if (UI::ProgressBar* bar = _progressBar.Get())
    _progressToken = bar->OnProgressChanged.Subscribe([this](float p) { RecalculateSize(p); });
}

void BoostersController::OnDestroy() {
  if (UI::ProgressBar* bar = _progressBar.Get()) bar->OnProgressChanged.Unsubscribe(_progressToken);
}

void BoostersController::Update() {
  if (_refreshScale) SetScale(_growFactor);
}

void BoostersController::SetScale(float factor) {
  _growFactor = factor;
  // A BaseSize of 3 on a model of base size 2, with a factor of 1.35, gives 3 / 2 x 1.35 = 2.025
  // on each axis.
  GetTransform().SetLocalScale(engine::Vector3(BaseSize() / _modelBaseSize * factor));
}

void BoostersController::RecalculateSize(float) {
  // The argument is unused because BaseSize reads the bar itself. During a growth boost this would
  // reset the factor to 1; the growth tween and then Update pick up the new size instead.
  if (!_isUsingGrowBoost) SetScale(1);
}

void BoostersController::OnTriggerEnter(engine::Collider& other) {
  if (_isStoped) return;
  engine::GameObject& pickup = other.GetGameObject();
  if (pickup.Tag().find(BOOSTER_TAG) == std::string::npos) return;
  // The collider goes off first, so the pick-up can't be collected again while its parent shrinks.
  // The handle tells the callback whether the object still exists by then.
  other.SetEnabled(false);
  engine::Handle<engine::GameObject> touched(&pickup);
  auto destroy = [touched] {
    if (engine::GameObject* object = touched.Get()) engine::Destroy(*object);
  };
  if (engine::Transform* parent = pickup.GetTransform().Parent())
    tween::Scale(*parent, 0, PICKUP_SHRINK_TIME).OnComplete(destroy);
  else
    destroy();
  if (pickup.CompareTag(GROW_BOOSTER_TAG))
    GrowBoost();
  else if (pickup.CompareTag(SPEED_BOOSTER_TAG))
    _speedDelay =
        tween::DelayedCall(SPEED_BOOSTER_DELAY, [this] { SpeedBoost(); }).SetTarget(*this);
}

engine::ValueTween<float> BoostersController::ChangeGrowth(float from, float to) {
  return tween::Value([this](float f) { SetScale(f); }, from, to, SIZE_CHANGE_TIME)
      .SetEase(_growBoosterEase)
      .SetTarget(*this);
}

engine::ValueTween<float> BoostersController::ChangeSpeedBoost(float from, float to) {
  return tween::Value([this](float f) { _currentSpeedBoost = f; }, from, to, SPEED_CHANGE_TIME)
      .SetTarget(*this);
}

// The ring's fill runs from 1 to 0; without a ring the countdown still keeps the boost's time.
engine::ValueTween<float> BoostersController::Countdown(engine::Image* ring, float seconds) {
  engine::Handle<engine::Image> image(ring);
  return tween::Value(
             [image](float fill) {
               if (engine::Image* i = image.Get()) i->SetFillAmount(fill);
             },
             1, 0, seconds)
      .SetTarget(*this);
}

void BoostersController::ShowRing(engine::Image* ring) {
  if (!ring) return;
  ring->GetGameObject().SetActive(true);
  // A shrink left over from HideRing would fight this growth and switch the ring off at its end.
  tween::Kill(ring->GetTransform());
  tween::Scale(ring->GetTransform(), 1, RING_TIME);
}

void BoostersController::HideRing(engine::Image* ring) {
  if (!ring) return;
  engine::Handle<engine::GameObject> object(&ring->GetGameObject());
  tween::Kill(ring->GetTransform());
  tween::Scale(ring->GetTransform(), 0, RING_TIME).OnComplete([object] {
    if (engine::GameObject* o = object.Get()) o->SetActive(false);
  });
}

void BoostersController::PlayEffect(bool grow, bool play) const {
  const BaseCharacter* body = _baseCharacter.Get();
  const Game::Player::MonsterInfo* model = body ? body->MonsterInfo() : nullptr;
  if (!model) return;
  engine::ParticleSystem* effect =
      (grow ? model->boosterGrowParticle : model->boosterSpeedParticle).Get();
  if (!effect) return;
  if (play)
    effect->Play();
  else
    effect->Stop();
}

void BoostersController::GrowBoost() {
  // A repeated pick-up starts over from factor 1 with a full countdown. The refresh stays off
  // while the tween drives the scale and comes on at its end, so destruction still enlarges a
  // boosted monster. The mushroom's factor is 2 - 1.35 = 0.65; it also takes over the speed tween,
  // since both boosts write _currentSpeedBoost.
  _isUsingGrowBoost = true;
  _growTimerTween.Kill();
  _growSeterTween.Kill();
  if (_isMushroom) _speedSeterTween.Kill();
  _refreshScale = false;
  ShowRing(_growBoosterTimer.Get());
  PlayEffect(true, true);
  const float boosted = _isMushroom ? 2 - SIZE_BOOSTER_SCALE : SIZE_BOOSTER_SCALE;
  _growSeterTween = ChangeGrowth(1, boosted).OnComplete([this] { _refreshScale = true; });
  if (_isMushroom) _speedSeterTween = ChangeSpeedBoost(1, SPEED_BOOSTER_SCALE);
  _growTimerTween = Countdown(_growBoosterTimer.Get(), _growBoosterTime).OnComplete([this] {
    FinishGrowBoost();
  });
}

void BoostersController::FinishGrowBoost() {
  // The tween back applies the scale itself, so the per-frame refresh ends. Clearing the flag
  // below drops Size to BaseSize at once, while the shown scale takes SIZE_CHANGE_TIME.
  _refreshScale = false;
  _growSeterTween = ChangeGrowth(_isMushroom ? 2 - SIZE_BOOSTER_SCALE : SIZE_BOOSTER_SCALE, 1);
  if (_isMushroom) _speedSeterTween = ChangeSpeedBoost(SPEED_BOOSTER_SCALE, 1);
  PlayEffect(true, false);
  HideRing(_growBoosterTimer.Get());
  _isUsingGrowBoost = false;
}

void BoostersController::SpeedBoost() {
  // A delayed call can still arrive after Stop: a second speed pick-up within the delay replaces
  // the handle in _speedDelay, and Stop kills only the latest one.
  if (_isStoped) return;
  _speedTimerTween.Kill();
  _speedSeterTween.Kill();
  ShowRing(_speedBoosterTimer.Get());
  PlayEffect(false, true);
  _speedSeterTween = ChangeSpeedBoost(1, SPEED_BOOSTER_SCALE);
  _speedTimerTween = Countdown(_speedBoosterTimer.Get(), _speedBoosterTime).OnComplete([this] {
    _speedSeterTween = ChangeSpeedBoost(SPEED_BOOSTER_SCALE, 1);
    PlayEffect(false, false);
    HideRing(_speedBoosterTimer.Get());
  });
}

void BoostersController::AddFreezeDebuf(bool halfDebuf) {
  // Eight whole steps make 0.4 up to float rounding, and the ninth must find the limit reached.
  if (_currentFreezeDebuf >= MAX_FREEZE_DEBUF - 1e-6f) return;
  // The limit is tested before the step is added, so the last step may pass it: 0.375 plus a full
  // 0.05 gives 0.425. At exactly 0.4 Speed is multiplied by 0.6.
  const float step = halfDebuf ? FREEZE_DEBUF / 2 : FREEZE_DEBUF;
  _currentFreezeDebuf += step;
  // Finished calls are dropped here, so the list doesn't grow with every hit. Each call takes back
  // exactly the step it captured, full or half.
  std::erase_if(_freezeDebufTween, [](const engine::Tween& t) { return !t.IsActive(); });
  _freezeDebufTween.push_back(tween::DelayedCall(FREEZE_DEBUF_TIME, [this, step] {
                                _currentFreezeDebuf -= step;
                              }).SetTarget(*this));
}

void BoostersController::Stop() {
  _isStoped = true;
  // Killed tweens leave the factors at their last values. Slow-down calls are not killed and still
  // expire.
  for (engine::Tween* t :
       {&_growTimerTween, &_growSeterTween, &_speedTimerTween, &_speedSeterTween, &_speedDelay})
    t->Kill();
  _refreshScale = false;
  PlayEffect(true, false);
  PlayEffect(false, false);
}

}  // namespace Game::Player
