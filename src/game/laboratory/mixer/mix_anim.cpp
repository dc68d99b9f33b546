/*
 * Plays a mix from the moment the ingredients leave their slots. StartAnim moves the interface
 * away, shoots the ingredients in, looks up the recipe and schedules Success or Failure, which run
 * as nested After steps, each delay counted from the step before. Success summons the monster and
 * ends by activating the scene that Start began to preload; Failure calls the reset callback and
 * brings the interface back. _mixing, _onReset and _pendingMonster carry the mix between steps.
 * Start must run first, as it records the resting scales that objects later grow to.
 */
#include "game/laboratory/mixer/mix_anim.h"

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/laboratory/mixer/lab_effects.h"
#include "game/laboratory/new_mix.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"
#include "game/progress/td_info.h"

namespace Labaratory {

using MainComputer::Ingradient;
using MainComputer::MixRecipe;

namespace {

// Where the slot ingredients are shot into the machine, in the world.
const engine::Vector3 INTAKE_POINT{0.0f, 0.0f, -1.0f};
constexpr float INTAKE_TIME = 0.3f;
constexpr float INTAKE_SHRINK_TIME = 0.2f;
// Both delays count from StartAnim. The intake takes 0.3 + 0.2 = 0.5 s, so a failure starts as the
// ingredients finish shrinking, while a success starts 0.05 s before they arrive.
constexpr float SUCCESS_DELAY = 0.25f;
constexpr float FAILURE_DELAY = 0.5f;
constexpr float GROW_TIME = 0.5f;
constexpr float BANNER_DELAY = 0.2f;
const engine::Vector3 SUMMON_CAMERA_POSITION{0.0f, 1.0f, -0.85f};
const engine::Vector3 SUMMON_CAMERA_ROTATION{12.5f, 0.0f, 0.0f};
constexpr float SUMMON_CAMERA_TIME = 1.5f;
constexpr const char* SHOT_TRIGGER = "Shot";
// Failure draws index 0 or 1, so a longer list needs a wider draw there.
constexpr const char* FAIL_SOUNDS[2] = {"ErrorMix", "ErrorMix2"};
// How far (world units) and how long the camera jolts when a mix fails.
constexpr float FAIL_SHAKE_DISTANCE = 0.12f;
constexpr float FAIL_SHAKE_TIME = 0.6f;

void Play(engine::Handle<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* system = effect.Get()) system->Play();
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Slides an interface element along one axis of its anchored position; optionally hides it when
// it arrives.
void Slide(engine::Handle<engine::RectTransform>& rect, int axis, float to, float duration,
           bool hideAfter = false) {
  engine::RectTransform* r = rect.Get();
  if (!r) return;
  auto tween = axis == 0 ? engine::tween::AnchorPosX(*r, to, duration)
                         : engine::tween::AnchorPosY(*r, to, duration);
  if (hideAfter) {
    engine::Handle<engine::GameObject> object(&r->GetGameObject());
    tween.OnComplete([object] { SetActive(object.Get(), false); });
  }
}

// A control sliding away stops taking taps at once (a panel opened while it leaves would open over
// the mix); it takes them again when it comes back.
void SetTappable(engine::Handle<engine::RectTransform>& rect, bool tappable) {
  if (engine::RectTransform* r = rect.Get())
    if (auto* control = r->GetComponent<engine::Selectable>()) control->SetInteractable(tappable);
}

// Shows the element, then slides it.
void ShowAndSlideX(engine::Handle<engine::RectTransform>& rect, float to, float duration) {
  // A slide with hideAfter leaves its element inactive, so it has to be switched on before it
  // comes back.
  if (engine::RectTransform* r = rect.Get()) r->GetGameObject().SetActive(true);
  Slide(rect, 0, to, duration);
}

// Shows an object and grows it from a quarter of its resting scale to the whole of it.
void GrowFromQuarter(engine::GameObject& object, const engine::Vector3& full) {
  // The full scale comes from the caller, since the object's own may be that of an unfinished
  // tween. A full scale of 2 starts at 0.5.
  object.SetActive(true);
  engine::tween::Kill(object.GetTransform());
  object.GetTransform().SetLocalScale(full * 0.25f);
  engine::tween::Scale(object.GetTransform(), full, GROW_TIME);
}

}  // namespace

void MixAnim::Fields(engine::FieldList<MixAnim>& f) {
  f.Add("_monitorText", &MixAnim::_monitorText);
  f.Add("_lightening", &MixAnim::_lightening);
  f.Add("_mixParticle", &MixAnim::_mixParticle);
  f.Add("_explosionParticle", &MixAnim::_explosionParticle);
  f.Add("_camera", &MixAnim::_camera);
  f.Add("_blank", &MixAnim::_blank);
  f.Add("_failExplosionParticle", &MixAnim::_failExplosionParticle);
  f.Add("_blankExplosionParticle", &MixAnim::_blankExplosionParticle);
  f.Add("_returnExplosion", &MixAnim::_returnExplosion);
  f.Add("_settingButton", &MixAnim::_settingButton);
  f.Add("_coinsPanel", &MixAnim::_coinsPanel);
  f.Add("_shopButton", &MixAnim::_shopButton);
  f.Add("_closeShopButton", &MixAnim::_closeShopButton);
  f.Add("_progressBar", &MixAnim::_progressBar);
  f.Add("_tdStars", &MixAnim::_tdStars);
  f.Add("_bonusChest", &MixAnim::_bonusChest);
  f.Add("_collectionsButton", &MixAnim::_collectionsButton);
  f.Add("_dailyRewardedButton", &MixAnim::_dailyRewardedButton);
  f.Add("_newMix", &MixAnim::_newMix);
  f.Add("_monsterNameAnimator", &MixAnim::_monsterNameAnimator);
  f.Add("_monsterNameText", &MixAnim::_monsterNameText);
  f.Add("_failBanner", &MixAnim::_failBanner);
  f.Add("_failColor", &MixAnim::_failColor);
  f.Add("_failShake", &MixAnim::_failShake);
  f.Add("_normalGlass", &MixAnim::_normalGlass);
  f.Add("_brokenGlass", &MixAnim::_brokenGlass);
  f.Add("_monsters", &MixAnim::_monsters);
  f.Add("_monstersHolograms", &MixAnim::_monstersHolograms);
}

// ---- recipes ----

int MixAnim::FindRecipe(const MonstersDB& catalogue, const MixRecipe& ingradients) {
  // Gives the first catalogue position whose recipe fits, or -1 when a slot is empty or nothing
  // fits. Whether the monster has been opened plays no part here; GetMonsterIndex adds that check.
  const Ingradient* first = ingradients[0].Get();
  const Ingradient* second = ingradients[1].Get();
  if (!first || !second) return -1;
  const auto& monsters = catalogue.monsters();
  for (std::size_t i = 0; i < monsters.size(); ++i)
    if (monsters[i].recipeInfo.IsMadeBy(first->ID(), second->ID())) return static_cast<int>(i);
  return -1;
}

int MixAnim::GetMonsterIndex(const MixRecipe& ingradients) const {
  MonstersDB& catalogue = MonstersDB::Current();
  const int index = FindRecipe(catalogue, ingradients);
  // A recipe whose monster is not opened yet looks the same as no recipe. The index is tested
  // first, as -1 cast to size_t would read far out of range.
  if (index < 0 || !catalogue.monsters()[static_cast<std::size_t>(index)].IsOpened()) return -1;
  return index;
}

std::string MixAnim::GetMonsterName(const MixRecipe& ingradients) const {
  const int index = GetMonsterIndex(ingradients);
  if (index < 0) return UNKNOWN_MONSTER;
  return MonstersDB::Current().monsters()[static_cast<std::size_t>(index)].name;
}

// ---- next level ----

std::string MixAnim::NextSceneName(int currentLevel, int tdStars) {
  if (tdStars >= TDInfo::MAX_STARS) return TD_LEVEL;
  // The remainder in C++ keeps the sign of the level, so CITY_LEVELS is added and the sum reduced
  // again: -1 gives CITY_LEVELS - 1. A result of 0 becomes CITY_LEVELS, so scene numbers start at
  // 1; level CITY_LEVELS gets the last scene and the level after it the first.
  int number = ((currentLevel % CITY_LEVELS) + CITY_LEVELS) % CITY_LEVELS;
  if (number == 0) number = CITY_LEVELS;
  return CITY_LEVEL_PREFIX + std::to_string(number);
}

void MixAnim::Start() {
  if (engine::Animator* blank = _blank.Get()) _blankScale = blank->GetTransform().LocalScale();
  _monsterScales.clear();
  for (auto& monster : _monsters) {
    // An empty handle still adds an entry, so that positions in _monsterScales match those in
    // _monsters.
    _monsterScales.push_back(monster ? monster->GetTransform().LocalScale()
                                     : engine::Vector3(1.0f));
    SetActive(monster.Get(), false);
  }
  for (auto& hologram : _monstersHolograms) {
    if (!hologram) continue;
    hologram->SetActive(false);
    hologram->GetTransform().SetLocalScale(engine::Vector3(0.0f));
  }
  const int level = Core::Tools::Saves::SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name,
                                                            SaveKeys::CURRENT_LEVEL.defaultValue);
  // The scene is chosen here, from the level and stars at this moment; LoadGame later activates it
  // without naming it.
  _preloadedScene = NextSceneName(level, TDInfo::Stars());
  Core::SceneManagement::CustomSceneLoader::StartPreloading(_preloadedScene);
}

void MixAnim::LoadGame() { Core::SceneManagement::CustomSceneLoader::ActivateScene(); }

void MixAnim::SetMonitorText(const std::string& text) {
  engine::Text* monitor = _monitorText.Get();
  // Setting the text already shown returns early, so it does not set off another shrink and grow.
  if (!monitor || monitor->GetText() == text) return;
  MainComputer::SwapMonitorText(*monitor, text);
}

// ---- the mix ----

void MixAnim::After(float seconds, std::function<void(MixAnim&)> step) {
  // The step receives the component as its argument, which is why the nested lambdas work on anim
  // and capture no this.
  engine::tween::DelayedCall(seconds, engine::Bound(*this, std::move(step))).SetTarget(*this);
}

void MixAnim::StartAnim(const MixRecipe& ingradients, std::function<void()> onReset) {
  // Kept for the later steps: PutEffectsAway needs the pair about two seconds from now, long after
  // this call has returned.
  _mixing = ingradients;
  _onReset = std::move(onReset);
  SlideInterfaceAway();
  for (const engine::Handle<Ingradient>& handle : ingradients) {
    Ingradient* ingradient = handle.Get();
    if (!ingradient) continue;
    engine::Handle<Ingradient> item(handle);
    engine::tween::Kill(ingradient->GetTransform());
    engine::tween::Move(ingradient->GetTransform(), INTAKE_POINT, INTAKE_TIME).OnComplete([item] {
      if (item) engine::tween::Scale(item->GetTransform(), 0.0f, INTAKE_SHRINK_TIME);
    });
  }
  ShowShots(ingradients);
  // The outcome is fixed here. The lookup is FindRecipe, not GetMonsterIndex, so a monster that is
  // not opened yet counts as a success and can be discovered.
  const int index = FindRecipe(MonstersDB::Current(), ingradients);
  if (index >= 0)
    After(SUCCESS_DELAY, [index](MixAnim& anim) { anim.Success(index); });
  else
    After(FAILURE_DELAY, [](MixAnim& anim) { anim.Failure(); });
}

void MixAnim::SlideInterfaceAway() {
  SetInterfaceTappable(false);
  Slide(_settingButton, 0, -200, 0.35f);
  Slide(_bonusChest, 0, 95, 0.35f);
  Slide(_collectionsButton, 0, 300, 0.35f, true);
  Slide(_progressBar, 1, 400, 0.5f);
  Slide(_tdStars, 1, 200, 0.5f);
  if (NewMix* offer = _newMix.Get()) offer->Hide();
  // The daily-reward button comes back to wherever the laboratory showed it (it stays away below
  // level 4 and during the tutorials).
  if (engine::RectTransform* daily = _dailyRewardedButton.Get())
    _dailyRestX = daily->AnchoredPosition().x;
  // Started after the button's x was stored, since BringInterfaceBack has no fixed target for it
  // and returns it to _dailyRestX.
  Slide(_dailyRewardedButton, 0, 300, 0.35f);
  Slide(_coinsPanel, 1, 300, 0.5f);
  Slide(_shopButton, 0, -300, 0.5f, true);
  Slide(_closeShopButton, 0, 300, 0.5f);
}

void MixAnim::SetInterfaceTappable(bool tappable) {
  for (engine::Handle<engine::RectTransform>* rect :
       {&_settingButton, &_shopButton, &_closeShopButton, &_bonusChest, &_collectionsButton,
        &_dailyRewardedButton})
    SetTappable(*rect, tappable);
}

void MixAnim::BringInterfaceBack() {
  SetInterfaceTappable(true);
  // The targets are absolute positions, so repeated mixes do not make the elements drift. They
  // undo the slides of SlideInterfaceAway: the chest, for instance, goes from 95 back to -95.
  Slide(_settingButton, 0, 30, 0.35f);
  Slide(_bonusChest, 0, -95, 0.35f);
  ShowAndSlideX(_collectionsButton, 0, 0.35f);
  Slide(_progressBar, 1, -20, 0.5f);
  Slide(_tdStars, 1, -210, 0.5f);
  Slide(_coinsPanel, 1, -30, 0.5f);
  ShowAndSlideX(_shopButton, 0, 0.5f);
  Slide(_dailyRewardedButton, 0, _dailyRestX, 0.35f);
  if (NewMix* offer = _newMix.Get()) offer->TryShow();
}

void MixAnim::ShowShots(const MixRecipe& ingradients) {
  // Position 0 of the recipe is the left slot and position 1 the right; PutEffectsAway relies on
  // the same order.
  if (Ingradient* left = ingradients[0].Get()) {
    SetActive(left->LeftShot(), true);
    SetActive(left->PlatformShot(), true);
  }
  if (Ingradient* right = ingradients[1].Get()) {
    SetActive(right->RightShot(), true);
    SetActive(right->PlatformShot(), true);
  }
}

void MixAnim::PutEffectsAway() {
  Ingradient* left = _mixing[0].Get();
  Ingradient* right = _mixing[1].Get();
  if (left) {
    // Idle and platform effects shrink over 0.5 s, while the shots vanish at once. On a failure
    // the reset callback comes 1.5 s later, when the shrinking is over.
    MainComputer::HideEffect(left->LeftIdle());
    MainComputer::HideEffect(left->PlatformShot());
    SetActive(left->LeftShot(), false);
  }
  if (right) {
    MainComputer::HideEffect(right->RightIdle());
    MainComputer::HideEffect(right->PlatformShot());
    SetActive(right->RightShot(), false);
  }
  for (auto& lightening : _lightening) Play(lightening);
}

void MixAnim::Success(int index) {
  Play(_mixParticle);
  if (engine::Animator* blank = _blank.Get()) blank->SetTrigger(SHOT_TRIGGER);
  // Counted from StartAnim, the stickmen appear at 0.75 s, the explosion at 1.75 s and the monster
  // at 2.15 s.
  After(0.5f, [](MixAnim& anim) {
    Ingradient* chosen = anim._mixing[static_cast<std::size_t>(engine::Random::Range(0, 2))].Get();
    // The choice is random, so the object is remembered for the step that has to hide the same
    // one.
    anim._shownStickmen = chosen ? chosen->StickmenIdle() : nullptr;
    SetActive(anim._shownStickmen.Get(), true);
    anim.After(1.0f, [](MixAnim& anim) {
      Play(anim._explosionParticle);
      anim.After(0.4f, [](MixAnim& anim) {
        anim.PutEffectsAway();
        SetActive(anim._shownStickmen.Get(), false);
        if (engine::Animator* blank = anim._blank.Get()) blank->GetGameObject().SetActive(false);
        anim.SummonMonsterFromMix();
      });
    });
  });
  // Being set after the scheduling is still in time: SummonMonsterFromMix reads it 1.9 s later.
  _pendingMonster = index;
}

void MixAnim::SummonMonsterFromMix() {
  SummonMonster(_pendingMonster);
  if (engine::GameObject* camera = _camera.Get()) {
    engine::Transform& transform = camera->GetTransform();
    // One kill before both tweens: they share the transform, so a kill between them would also
    // drop the move.
    engine::tween::Kill(transform);
    engine::tween::LocalMove(transform, SUMMON_CAMERA_POSITION, SUMMON_CAMERA_TIME)
        .SetEase(engine::Ease::InOutSine);
    engine::tween::LocalRotate(transform, SUMMON_CAMERA_ROTATION, SUMMON_CAMERA_TIME)
        .SetEase(engine::Ease::InOutSine);
  }
}

void MixAnim::SummonMonster(int index) {
  MonstersDB& catalogue = MonstersDB::Current();
  // A bad index leaves before anything is opened or scheduled, so no scene is activated either.
  if (index < 0 || index >= static_cast<int>(catalogue.monsters().size())) {
    engine::Log::Error(engine::Log::Cat("MixAnim: no monster at catalogue position ", index));
    return;
  }
  const MonsterInfo& info = catalogue.monsters()[static_cast<std::size_t>(index)];
  info.Open();
  Core::Tools::BufferManager::Add(CURRENT_MONSTER, index);

  // Figures are matched to the catalogue by position. There may be fewer of them than monsters;
  // one without a figure is still named and opened.
  if (index < static_cast<int>(_monsters.size()))
    if (engine::GameObject* figure = _monsters[static_cast<std::size_t>(index)].Get())
      GrowFromQuarter(*figure, _monsterScales[static_cast<std::size_t>(index)]);
  SetMonitorText(info.name);
  if (engine::Text* banner = _monsterNameText.Get()) banner->SetText(info.name);

  After(BANNER_DELAY, [](MixAnim& anim) {
    if (engine::Animator* banner = anim._monsterNameAnimator.Get())
      banner->GetGameObject().SetActive(true);
  });
  // The glass and load delays both count from this call, not from each other: with times of 1 and
  // 3 the glass breaks two seconds before the scene is activated.
  if (info.labaratoryAnimationInfo.needBreakGlass) {
    After(info.labaratoryAnimationInfo.timeToBreakGlass, [](MixAnim& anim) {
      SetActive(anim._normalGlass.Get(), false);
      SetActive(anim._brokenGlass.Get(), true);
    });
  }
  After(info.labaratoryAnimationInfo.timeToLoadGame, [](MixAnim& anim) { anim.LoadGame(); });
}

void MixAnim::Failure() {
  Play(_mixParticle);
  if (Core::Audio::AudioPlayer* sound =
          Core::Audio::AudioController::CreatePlayer(FAIL_SOUNDS[engine::Random::Range(0, 2)]))
    sound->Play();
  // Counted from StartAnim, the failure shows at 1.75 s, the blank disappears at 2.25 s, the reset
  // runs at 3.75 s and the interface starts back at 4 s.
  After(1.25f, [](MixAnim& anim) {
    anim.ShowFailure();
    Play(anim._failExplosionParticle);
    anim.After(0.5f, [](MixAnim& anim) {
      if (engine::Animator* blank = anim._blank.Get()) blank->GetGameObject().SetActive(false);
      Play(anim._blankExplosionParticle);
      anim.PutEffectsAway();
      anim.After(1.5f, [](MixAnim& anim) {
        Play(anim._returnExplosion);
        if (engine::Animator* banner = anim._failBanner.Get())
          banner->GetGameObject().SetActive(false);
        // The callback is optional. It runs 0.25 s before the interface takes taps again.
        if (anim._onReset) anim._onReset();
        anim.After(0.25f, [](MixAnim& anim) {
          if (engine::Animator* blank = anim._blank.Get())
            GrowFromQuarter(blank->GetGameObject(), anim._blankScale);
          anim.BringInterfaceBack();
        });
      });
    });
  });
}

void MixAnim::ShowFailure() {
  // Calls the swap directly because SetMonitorText passes no colour.
  if (engine::Text* monitor = _monitorText.Get())
    MainComputer::SwapMonitorText(*monitor, FAIL_TEXT, _failColor);
  if (engine::Animator* banner = _failBanner.Get()) banner->GetGameObject().SetActive(true);
  engine::GameObject* camera = _camera.Get();
  if (!camera || _failShake.Empty()) return;
  // The jolt ends where it began: the curve ends at 0.
  engine::Transform& transform = camera->GetTransform();
  // The curve scales the 0.12 offset: where it gives 0.5, the camera stands 0.06 along x from its
  // start.
  engine::tween::LocalMoveX(transform, transform.LocalPosition().x + FAIL_SHAKE_DISTANCE,
                            FAIL_SHAKE_TIME)
      .SetEase(_failShake);
}

}  // namespace Labaratory
