#pragma once
// The laboratory's entrance. Each visit decides which controls the tutorials still keep away and
// puts them off screen; the first visit of a run (the splash's "IsFirstStart") changes the music,
// flies the camera in and then brings the controls in one by one, a return from a level shows the
// usual music and the allowed controls at once. Both start the new-ingredient presentation, the
// first-mix tutorial while it is pending and the new-mix offer once the upgrade tutorial is done,
// open the daily gift panel when a gift is due and run the star bar's animation.
// The component removes itself when the entrance is over.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace UI::Labaratory::DailyRewarded {
class DailyRewardedPanel;
}
namespace TD::Bar {
class StarsBar;
}

namespace Labaratory {

namespace MainComputer {
class Conveyor;
}
class CollectionOpenButton;
class NewMix;
class Tutorial;

class LabaratoryCatScene : public engine::Component {
 public:
  static constexpr const char* FIRST_START_MUSIC = "laba_f5";
  static constexpr float MUSIC_VOLUME = 0.1f;
  static constexpr engine::Vector3 CAMERA_START{0.0f, 2.5f, -6.0f};
  static constexpr engine::Vector3 CAMERA_END{0.0f, 2.0f, -4.16f};
  static constexpr float CAMERA_DELAY = 1.5f;
  static constexpr float CAMERA_TIME = 1.5f;
  static constexpr float REVEAL_DELAY = 0.15f;
  static constexpr float REVEAL_TIME = 0.35f;
  static constexpr float RETURN_PRESENTATION_DELAY = 0.1f;
  // The first level at which the daily reward is offered.
  static constexpr int DAILY_REWARD_LEVEL = 4;

  // Where the controls wait off screen and where they come to rest (anchored positions).
  static constexpr float SETTINGS_AWAY_X = -300, SETTINGS_X = 30;
  static constexpr float SETTINGS_TUTORIAL_Y = -30, SETTINGS_Y = -175;
  static constexpr engine::Vector2 COINS_AWAY{-30, 300};
  static constexpr float COINS_Y = -30;
  static constexpr engine::Vector2 PROGRESS_AWAY{0, 400};
  static constexpr float PROGRESS_Y = -20;
  static constexpr engine::Vector2 TD_STARS_AWAY{0, 200};
  static constexpr float TD_STARS_Y = -210;
  static constexpr float COLLECTION_AWAY_X = 200, COLLECTION_X = 0;
  static constexpr engine::Vector2 SHOP_AWAY{-300, 10};
  static constexpr float SHOP_X = 0;
  static constexpr float DAILY_AWAY_X = 300, DAILY_X = -30;
  static constexpr float BONUS_CHEST_AWAY_X = 95, BONUS_CHEST_X = -95;

  // Scene-set fields, each under its member's name; set before the component comes alive.
  static void Fields(engine::FieldList<LabaratoryCatScene>& f);

  LabaratoryCatScene() = default;
  LabaratoryCatScene(const LabaratoryCatScene&) = delete;

  // Loads the laboratory again through the core scene loader.
  static void LoadNextScene();

  void Start() override;

 private:
  void PlaceAwayControls(bool firstStart);
  void FirstStart();
  void Reveal();
  void ReturnVisit();
  void TryOpenDailyReward();
  void Done();

  engine::Handle<engine::GameObject> _standartMusic;
  engine::Handle<engine::GameObject> _camera;
  engine::Handle<engine::RectTransform> _settingsButton, _shopButton, _levelProgress, _tdStars,
      _coinsPanel, _bonusChest, _collectionsButton, _dailyRewardedButton;
  engine::Handle<NewMix> _newMix;
  engine::Handle<MainComputer::Conveyor> _conveyor;
  engine::Handle<Tutorial> _tutorial;
  engine::Handle<CollectionOpenButton> _collectionButton;
  engine::Handle<UI::Labaratory::DailyRewarded::DailyRewardedPanel> _dailyRewardedPanel;
  engine::Handle<TD::Bar::StarsBar> _tdStarsScript;
};

}  // namespace Labaratory
