#pragma once
// One ingredient of the laboratory: a tappable item on the conveyor with the identifier recipes
// name, the rule that says when the player has it, a "new" badge until it is first tapped, and
// the effect objects the mixer and the mix animation switch on and off.
//
// Hierarchy the scene builds: the home anchor on the belt (ItemParent) holds the ingredient's own
// object (this component, its tap collider, the model Item, the idle effect Particle and the
// badge). The slot and shot effects stand where they play (at the slots, the platform and the
// capsule) and belong to the ingredient only by reference.
//
// Stored per ingredient: id + "_isUnlocked" (bought or given by the daily reward),
// id + "_showed" (presented as new) and id + "_IsUsed" (tapped once; the badge is gone).

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/laboratory/mixer/ingradients_data.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Labaratory::MainComputer {

class Ingradient : public engine::Component {
 public:
  // Full size of the badge, as a local scale on all three axes.
  static constexpr float NEW_PANEL_SCALE = 0.000012f;
  static constexpr float NEW_PANEL_HIDE_TIME = 0.25f;

  // Scene-set fields, each under its member's name: the scene objects an ingredient drives.
  static void Fields(engine::FieldList<Ingradient>& f);

  Ingradient() = default;
  // Which ingredient this is, from the authored ingredient set; given by the scene builder
  // before the ingredient comes alive.
  void SetRecord(const IngradientRecord& record) { _record = record; }

  const std::string& ID() const { return _record.id; }
  int Price() const { return _record.price; }
  bool IsBuyItem() const { return _record.isBuyItem; }
  bool IsLockedItem() const { return _record.isLocked; }
  int LevelForOpen() const { return _record.levelForOpen; }
  bool DontShowOpenAnim() const { return _record.dontShowOpenAnim; }
  engine::ParticleSystem* Particle() const;
  engine::Transform* ItemParent() const;
  engine::Transform* Item() const;
  engine::GameObject* NewPanel() const { return _newPanel.Get(); }
  engine::GameObject* LeftIdle() const { return _leftIdle.Get(); }
  engine::GameObject* LeftShot() const { return _leftShot.Get(); }
  engine::GameObject* RightIdle() const { return _rightIdle.Get(); }
  engine::GameObject* RightShot() const { return _rightShot.Get(); }
  engine::GameObject* PlatformShot() const { return _platformShot.Get(); }
  engine::GameObject* StickmenIdle() const { return _stickmenIdle.Get(); }

  // Whether the player has it: a shop or daily-reward item once unlocked; any other from the
  // start (level 0) or once "current_level" passes its level; "stone" also once the first-mix
  // tutorial is completed.
  bool IsOpened() const;
  // Presented as new already, or never to be presented.
  bool IsShowedAnim() const;
  bool IsSelected() const { return _isSelected; }

  // Obtains it (the daily reward's unlock), then raises OnUnlocked.
  void Unblock();
  // Marks it as on its way into a slot without a tap (the new-mix offer puts pairs in).
  void MarkSelected() { _isSelected = true; }
  void Unselect() { _isSelected = false; }
  // Sizes the badge: value 1 is its full size, 0 hides it.
  void SetNewPanelVisible(float value);

  engine::Event<Ingradient&> OnSelected;
  engine::Event<> OnUnlocked;

  void Awake() override;
  void OnEnable() override;
  void OnPointerClick(const engine::PointerEventData& data) override;

 private:
  bool TapIsBlocked() const;

  IngradientRecord _record;
  engine::Handle<engine::GameObject> _newPanel;
  engine::Handle<engine::ParticleSystem> _particle;
  engine::Handle<engine::GameObject> _itemParent;
  engine::Handle<engine::GameObject> _item;
  engine::Handle<engine::GameObject> _leftIdle;
  engine::Handle<engine::GameObject> _rightIdle;
  engine::Handle<engine::GameObject> _leftShot;
  engine::Handle<engine::GameObject> _rightShot;
  engine::Handle<engine::GameObject> _platformShot;
  engine::Handle<engine::GameObject> _stickmenIdle;
  bool _isSelected = false;
  bool _isNewIngradientTutorial = false;
};

}  // namespace Labaratory::MainComputer
