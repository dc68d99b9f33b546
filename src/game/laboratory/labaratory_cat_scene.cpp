/*
 * Stages the arrival in the laboratory. Start first moves the held-back controls off screen, then
 * takes one of two paths: FirstStart changes the music, moves the camera and reaches Reveal
 * through callbacks, while ReturnVisit does its work at once. Both paths end in Done, which
 * destroys this component, so anything still running after that must hold its own handles. The
 * tutorial checks are asked afresh at each step and decide which controls stay away.
 */
#include "game/laboratory/labaratory_cat_scene.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_player.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/scene_loader.h"
#include "game/laboratory/collection_open_button.h"
#include "game/laboratory/daily/daily_rewarded_panel.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/laboratory/new_mix.h"
#include "game/laboratory/stars_bar.h"
#include "game/laboratory/tutorial.h"
#include "game/progress/save_keys.h"
#include "game/progress/tutorial.h"

namespace Labaratory {

using Core::Audio::AudioController;
using Core::Audio::AudioGroup;
using Core::Tools::BufferManager;
using Core::Tools::Saves::SaveManager;

namespace {

void Place(engine::Handle<engine::RectTransform>& rect, const engine::Vector2& at) {
  if (rect) rect->SetAnchoredPosition(at);
}

void PlaceX(engine::Handle<engine::RectTransform>& rect, float x) {
  if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void SlideX(engine::Handle<engine::RectTransform>& rect, float x, float time) {
  if (rect) engine::tween::AnchorPosX(*rect, x, time);
}

void SlideY(engine::Handle<engine::RectTransform>& rect, float y, float time) {
  if (rect) engine::tween::AnchorPosY(*rect, y, time);
}

void SetShown(engine::Handle<engine::RectTransform>& rect, bool shown) {
  if (rect) rect->GetGameObject().SetActive(shown);
}

int CurrentLevel() {
  return SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name, SaveKeys::CURRENT_LEVEL.defaultValue);
}

}  // namespace

void LabaratoryCatScene::Fields(engine::FieldList<LabaratoryCatScene>& f) {
  f.Add("_standartMusic", &LabaratoryCatScene::_standartMusic);
  f.Add("_camera", &LabaratoryCatScene::_camera);
  f.Add("_settingsButton", &LabaratoryCatScene::_settingsButton);
  f.Add("_shopButton", &LabaratoryCatScene::_shopButton);
  f.Add("_levelProgress", &LabaratoryCatScene::_levelProgress);
  f.Add("_tdStars", &LabaratoryCatScene::_tdStars);
  f.Add("_coinsPanel", &LabaratoryCatScene::_coinsPanel);
  f.Add("_bonusChest", &LabaratoryCatScene::_bonusChest);
  f.Add("_collectionsButton", &LabaratoryCatScene::_collectionsButton);
  f.Add("_dailyRewardedButton", &LabaratoryCatScene::_dailyRewardedButton);
  f.Add("_newMix", &LabaratoryCatScene::_newMix);
  f.Add("_conveyor", &LabaratoryCatScene::_conveyor);
  f.Add("_tutorial", &LabaratoryCatScene::_tutorial);
  f.Add("_collectionButton", &LabaratoryCatScene::_collectionButton);
  f.Add("_dailyRewardedPanel", &LabaratoryCatScene::_dailyRewardedPanel);
  f.Add("_tdStarsScript", &LabaratoryCatScene::_tdStarsScript);
}

void LabaratoryCatScene::LoadNextScene() {
  Core::SceneManagement::SceneLoader::LoadScene("Labaratory");
}

void LabaratoryCatScene::Start() {
  // Read once here, because FirstStart sets the stored flag to false. The controls are placed
  // before either path runs, so Reveal has off-screen positions to slide from.
  const bool firstStart = BufferManager::Get<bool>(BufferKeys::IS_FIRST_START.name);
  PlaceAwayControls(firstStart);
  if (firstStart)
    FirstStart();
  else
    ReturnVisit();
}

void LabaratoryCatScene::PlaceAwayControls(bool firstStart) {
  const bool firstMix = ::Tutorial::FirstMixTutorial();
  const bool newIngradient = ::Tutorial::NewIngradientMixTutorial();
  const bool upgrade = ::Tutorial::UpgradeTutorial();

  if (firstMix || firstStart) {
    // The y chosen here is final for a first start, since Reveal slides only x: -30 while the
    // first-mix tutorial is pending, -175 otherwise.
    Place(_settingsButton, {SETTINGS_AWAY_X, firstMix ? SETTINGS_TUTORIAL_Y : SETTINGS_Y});
    Place(_coinsPanel, COINS_AWAY);
    Place(_levelProgress, PROGRESS_AWAY);
    Place(_tdStars, TD_STARS_AWAY);
  }
  // This button and the shop button are also switched off, not just moved, so Reveal has to switch
  // them on before they can slide in.
  if (firstMix || newIngradient || firstStart) {
    PlaceX(_collectionsButton, COLLECTION_AWAY_X);
    SetShown(_collectionsButton, false);
  }
  if (firstMix || newIngradient || upgrade || firstStart) {
    Place(_shopButton, SHOP_AWAY);
    SetShown(_shopButton, false);
  }
  // Below level 4 the daily button waits at x 300. On a first start it waits there at any level,
  // and Reveal brings it in from level 4 on.
  if (firstMix || newIngradient || upgrade || CurrentLevel() < DAILY_REWARD_LEVEL || firstStart)
    PlaceX(_dailyRewardedButton, DAILY_AWAY_X);
}

void LabaratoryCatScene::FirstStart() {
  // Cleared so that the next Start in this run takes the return path.
  BufferManager::Add(BufferKeys::IS_FIRST_START.name, false);
  // The splash's track ends here: one music at a time.
  for (Core::Audio::AudioPlayer* playing : AudioController::FindPlayers(AudioGroup::Music))
    if (!playing->IsFree()) playing->Stop();
  // Created after the loop above, which would otherwise find this player in the music group and
  // stop it as well.
  if (Core::Audio::AudioPlayer* music = AudioController::CreatePlayer(FIRST_START_MUSIC))
    music->SetGroup(AudioGroup::Music).SetCustomVolume(MUSIC_VOLUME).SetLoop(true).Play();

  // Moved only on this path; a return visit leaves the chest where the scene has it.
  PlaceX(_bonusChest, BONUS_CHEST_AWAY_X);
  engine::Transform* camera = _camera ? &_camera->GetTransform() : nullptr;
  // With no camera to wait for, the controls come in at once; skipping Reveal would leave them off
  // screen and this component alive.
  if (!camera) {
    Reveal();
    return;
  }
  camera->SetLocalPosition(CAMERA_START);
  // Reveal starts about 3.15 seconds from here: 1.5 of delay, 1.5 of flight and 0.15 of pause.
  // Done is not called on this path before then, because the callback needs this component.
  engine::tween::LocalMove(*camera, CAMERA_END, CAMERA_TIME)
      .SetDelay(CAMERA_DELAY)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([reveal = engine::Bound(*this, &LabaratoryCatScene::Reveal)] {
        engine::tween::DelayedCall(REVEAL_DELAY, reveal);
      });
}

void LabaratoryCatScene::Reveal() {
  SlideX(_settingsButton, SETTINGS_X, REVEAL_TIME);
  // While the first mix is pending, the coins, level progress and stars stay where
  // PlaceAwayControls put them.
  if (!::Tutorial::FirstMixTutorial()) {
    SlideY(_coinsPanel, COINS_Y, REVEAL_TIME);
    SlideY(_levelProgress, PROGRESS_Y, REVEAL_TIME);
    if (_tdStars) {
      // The callback is bound to the bar and not to this component, which Done destroys while the
      // 0.35 second slide is still under way.
      auto slide = engine::tween::AnchorPosY(*_tdStars, TD_STARS_Y, REVEAL_TIME);
      // The stars animate once the bar is in place.
      if (TD::Bar::StarsBar* bar = _tdStarsScript.Get())
        slide.OnComplete(engine::Bound(*bar, &TD::Bar::StarsBar::Show));
    }
  }
  if (!::Tutorial::NewIngradientMixTutorial()) {
    // If the button's own component is set, it does the showing; the plain slide is the fallback.
    if (CollectionOpenButton* button = _collectionButton.Get()) {
      button->GetGameObject().SetActive(true);
      button->ShowButton();
    } else {
      SetShown(_collectionsButton, true);
      SlideX(_collectionsButton, COLLECTION_X, REVEAL_TIME);
    }
  }
  if (!::Tutorial::UpgradeTutorial()) {
    if (NewMix* offer = _newMix.Get()) offer->TryShow();
    SetShown(_shopButton, true);
    SlideX(_shopButton, SHOP_X, REVEAL_TIME);
  }
  // The same threshold as in PlaceAwayControls: level 3 keeps the button away, level 4 slides it
  // from 300 to -30.
  if (CurrentLevel() >= DAILY_REWARD_LEVEL) SlideX(_dailyRewardedButton, DAILY_X, REVEAL_TIME);
  SlideX(_bonusChest, BONUS_CHEST_X, REVEAL_TIME);
  TryOpenDailyReward();
  if (MainComputer::Conveyor* conveyor = _conveyor.Get()) conveyor->TryShowNewIngradient(0);
  if (Tutorial* tutorial = _tutorial.Get()) tutorial->TryFirstStartTutorial();
  Done();
}

void LabaratoryCatScene::ReturnVisit() {
  if (_standartMusic) _standartMusic->SetActive(true);
  if (Tutorial* tutorial = _tutorial.Get()) tutorial->TryFirstStartTutorial();
  // PlaceAwayControls may have moved this button to x -300, and no slide follows on this path, so
  // both coordinates are set: (30, -30) while the first mix is pending, (30, -175) otherwise.
  Place(_settingsButton,
        {SETTINGS_X, ::Tutorial::FirstMixTutorial() ? SETTINGS_TUTORIAL_Y : SETTINGS_Y});
  TryOpenDailyReward();
  // Copied because Done below destroys this component before the 0.1 second call fires. The
  // callback tests the handle again, as the conveyor may be gone by then.
  engine::Handle<MainComputer::Conveyor> conveyor = _conveyor;
  engine::tween::DelayedCall(RETURN_PRESENTATION_DELAY, [conveyor] {
    if (conveyor) conveyor->TryShowNewIngradient(0);
  });
  if (!::Tutorial::UpgradeTutorial())
    if (NewMix* offer = _newMix.Get()) offer->TryShow();
  if (TD::Bar::StarsBar* bar = _tdStarsScript.Get()) bar->Show();
  Done();
}

void LabaratoryCatScene::TryOpenDailyReward() {
  if (auto* panel = _dailyRewardedPanel.Get()) panel->TryOpen();
}

// Called last on both paths, as no member may be used once the component is gone.
void LabaratoryCatScene::Done() { engine::Destroy(*this); }

}  // namespace Labaratory
