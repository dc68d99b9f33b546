#pragma once
// One level of the map: its diorama (intact, or destroyed once the level is won), its stars, the
// glass over it until it opens, the lock that some levels keep until they are paid for, and the
// start button that a tap on an opened level shows. What the player has reached is read from the
// save document under the level's scene name ("<level>_Stars", "_Locked", "_OpenAnim",
// "_DestroyAnim"); nothing is cached.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
}
namespace UI {
class Stars;
}

namespace Map {

namespace PathFinding {
class Node;
}
class Glass;
class MiniPlayer;

class LevelButon : public engine::Component {
 public:
  static constexpr float BUTTON_TIME = 0.35f;
  static constexpr float PRIZE_RAISED = 220;
  static constexpr float PRIZE_LOWERED = 75;
  // A press that moves this far (pixels) or further is a drag of the map, not a tap.
  static constexpr float TAP_MOVE_LIMIT = 10;
  // The one-time effects: the glass crashes (or the destruction starts) this long after the map
  // opens, and the stars (or the lasting smoke) follow after the second wait.
  static constexpr float EFFECT_DELAY = 1.0f;
  static constexpr float OPEN_STARS_DELAY = 1.5f;
  static constexpr float DESTROY_LOOP_DELAY = 1.0f;
  static constexpr const char* TAP_SOUND = "pup_08";

  // Every button hides its start button.
  static inline engine::Event<> OnNeedHideAllStartButtons;

  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<LevelButon>& f);

  LevelButon() = default;
  LevelButon(const LevelButon&) = delete;

  // The stored stars; completed with any.
  int Stars() const;
  bool IsCompleted() const { return Stars() > 0; }
  // Only a level with a lock button can be locked.
  bool IsLocked() const;
  // The first level always; any other once the level before it is completed and it is not locked.
  bool IsOpened() const;
  bool IsShowedOpenAnim() const;
  bool IsShowedDestroyAnim() const;
  int Price() const { return _price; }
  PathFinding::Node* Node() const;
  const std::string& LevelName() const { return _levelName; }
  LevelButon* PrevisiorLevel() const { return _previsiorLevel.Get(); }

  // Shows what the stored progress says (see the source for the three cases); runs when the
  // button comes alive and after an unlock.
  void UpdateState();
  // The start button: hides every start button and loads the level's scene.
  void StartLevel();
  // Stores the level unlocked, shows it opened, walks there and offers its start.
  void UnlockLevel();

  void ShowStartButton();
  void HideStartButton();
  void ShowLockButton();
  void HideLockButton();
  bool IsStartButtonShown() const { return _startShown; }
  bool IsLockButtonShown() const { return _lockShown; }

  void Awake() override;
  void OnDestroy() override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

  static void Reset() { OnNeedHideAllStartButtons.Clear(); }

 private:
  void ScaleButton(const engine::Handle<engine::GameObject>& button, engine::Tween& tween,
                   float scale);
  void MovePrize(float y);
  void PlayDestroyEffect();
  void PlayOpenEffect();

  std::string _levelName = "Level";
  int _price = 1000;
  engine::Handle<UI::Stars> _stars;
  engine::Handle<Glass> _glass;
  engine::Handle<PathFinding::Node> _pathNode;
  engine::Handle<LevelButon> _previsiorLevel;
  engine::Handle<engine::GameObject> _startButton;
  engine::Handle<engine::GameObject> _lockButton;
  engine::Handle<engine::GameObject> _prizePanel;
  engine::Handle<engine::RectTransform> _prizeRect;
  engine::Handle<MiniPlayer> _miniPlayer;
  engine::Handle<engine::GameObject> _normalState;
  engine::Handle<engine::GameObject> _destroyedState;
  engine::Handle<engine::GameObject> _destroyParticle;
  engine::Handle<engine::GameObject> _destroyLoopParticle;
  float _correctTapTime = 500;  // milliseconds

  engine::Vector2 _tapPosition{0};
  double _tapTime = 0;  // unscaled seconds
  bool _pressed = false;
  bool _startShown = false;
  bool _lockShown = false;
  bool _loading = false;
  engine::EventToken _hideStartToken;
  engine::Tween _startTween, _lockTween, _prizeTween;

  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Map
