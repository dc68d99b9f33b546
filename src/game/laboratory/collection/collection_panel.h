#pragma once
// The laboratory's collection: one card per monster of the catalogue, made from a template card
// when the panel is first run and laid out in rows, over a backdrop that fades in and out. While
// the upgrade tutorial is pending the panel's advert offers stay hidden and it does not close
// (Close does nothing) until the tutorial's free upgrade has been made. The device's back button
// closes the topmost of the upgrade overlay, the info panel and the collection itself: nothing
// else opens over them.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace UI {
class UpgradeCardAnimation;
}

namespace Labaratory {

namespace MainComputer {
class Mixer;
}

namespace Collection {

class CollectionCard;
class InfoPanel;

class CollectionPanel : public engine::Component {
 public:
  static constexpr float FADE_TIME = 0.5f;
  static constexpr float CLOSE_SHOWN_X = 0;
  static constexpr float CLOSE_HIDDEN_X = -200;

  // Scene-set fields, each under its member's name. The cards go in rows of `_columns`, the
  // first where the template stands, each next one `_cellSpacing` further (right, then down).
  static void Fields(engine::FieldList<CollectionPanel>& f);

  CollectionPanel() = default;
  CollectionPanel(const CollectionPanel&) = delete;

  void Open();
  // Held while the upgrade tutorial is pending; restores the mixer's controls.
  void Close();
  // The same without the tutorial's hold and without the mixer's controls.
  void CloseManual();

  bool IsOpen() const { return _isOpen; }

  void Start() override;
  void Update() override;

 private:
  void Hide(bool restoreMixer);

  engine::Handle<engine::CanvasGroup> _fade;
  engine::Handle<CollectionCard> _templateCard;
  std::vector<engine::Handle<engine::GameObject>> _rewardedButtons;
  engine::Handle<engine::RectTransform> _closeButton;
  engine::Handle<engine::GameObject> _shopButton;
  engine::Handle<MainComputer::Mixer> _mixer;
  engine::Handle<InfoPanel> _infoPanel;
  engine::Handle<UI::UpgradeCardAnimation> _upgradeCardAnimation;
  int _columns = 4;
  engine::Vector2 _cellSpacing{250, 330};

  bool _isOpen = false;
};

}  // namespace Collection
}  // namespace Labaratory
