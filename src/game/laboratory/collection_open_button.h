#pragma once
// The laboratory's collection button: a marker ("IsAvailable" of its popup) while some monster
// has the cards for an upgrade, and, while the upgrade tutorial is pending, the guide (a dialog
// and a finger) that sends the player to the collection. So that the tutorial's upgrade is always
// possible, a pending upgrade tutorial with no card anywhere gives the first opened monster one.
// The shop slides the button away while it is open (HideButton) and back (ShowButton); new
// ingredients being presented hold the marker and the guide back.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/progress/monster_info.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Labaratory {

namespace MainComputer {
class Conveyor;
}

class CollectionOpenButton : public engine::Component {
 public:
  static constexpr const char* IS_AVAILABLE = "IsAvailable";
  static constexpr float DIALOG_FADE_TIME = 0.5f;
  static constexpr float MOVE_TIME = 0.35f;
  static constexpr float HIDDEN_X = 250;
  static constexpr float SHOWN_X = 0;

  // Scene-set fields, each under its member's name; set before the component comes alive.
  static void Fields(engine::FieldList<CollectionOpenButton>& f);

  CollectionOpenButton() = default;
  CollectionOpenButton(const CollectionOpenButton&) = delete;

  // Sets the marker from the catalogue, showing the guide the first time while it is due.
  void UpdateState();
  void ShowButton();
  void HideButton();
  // The button's tap: the guide goes away.
  void HideTutorial();

  bool IsHided() const { return _isHided; }
  bool IsAvailable() const { return _isAvailable; }
  bool IsShowedTutorial() const { return _isShowedTutorial; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The first monster whose upgrade the player can afford in cards, or null.
  const MonsterInfo* FindAvailable() const;
  void ShowTutorial();
  bool IsPresenting() const;

  engine::Handle<engine::Animator> _popup;
  engine::Handle<engine::RectTransform> _button;
  engine::Handle<engine::GameObject> _collectionPanel;
  engine::Handle<engine::GameObject> _tutorialFinger;
  engine::Handle<engine::CanvasGroup> _tutorialDialog;
  engine::Handle<MainComputer::Conveyor> _conveyor;
  std::vector<MonsterInfo> _info;
  bool _isCached = false;
  bool _isHided = false;
  bool _isAvailable = false;
  bool _isShowedTutorial = false;
  bool _isChecking = true;
  bool _isWaitingForPresentation = false;
  engine::EventToken _changedToken;
};

}  // namespace Labaratory
