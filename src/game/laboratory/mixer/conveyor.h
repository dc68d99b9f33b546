#pragma once
// The belt the obtained ingredients ride on. Fewer than five stand still in a row centred on the
// belt; five or more loop past the mixer in random order, entering on the left and wrapping
// round when they leave on the right. Badges shrink away near the belt's ends. The conveyor also
// presents newly obtained ingredients one after another.
//
// Positions are in the belt's local units, along its x axis.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/render/material.h"

namespace Labaratory {
class NewIngradientAnimation;
class Tutorial;
namespace Shop {
class ShopIngradient;
}
}  // namespace Labaratory

namespace Labaratory::MainComputer {

class Ingradient;

class Conveyor : public engine::Component {
 public:
  static constexpr float SPACE = 0.003f;
  static constexpr float MOVE_SPACE = 0.0035f;
  static constexpr float SPEED = 0.002f;
  static constexpr float CONV_MAX_X = 0.0085f;
  static constexpr float NEW_MAX_X = 0.005f;
  // Below this many obtained ingredients the belt stands still.
  static constexpr int MIN_MOVING_COUNT = 5;

  // Scene-set fields, each under its member's name; set before the component comes alive.
  static void Fields(engine::FieldList<Conveyor>& f);

  Conveyor() = default;
  Conveyor(const Conveyor&) = delete;

  // Lays the belt out anew from what the player has now.
  void Restart();
  // Presents, one after another from position i of the authored list, every obtained ingredient
  // that has not been presented yet; then offers the new-ingredient tutorial.
  void TryShowNewIngradient(int i);

  // True from the moment a conveyor comes alive until every new ingredient has been presented.
  static bool IsShowingNewIngradientAnim() { return _isShowingNewIngradientAnim; }

  bool NeedMoving() const { return _needMoving; }
  // The ingredients on the belt, in belt order.
  const std::vector<engine::Handle<Ingradient>>& Opened() const { return _opened; }
  float ConvLength() const { return _convLength; }

  void Awake() override;
  void Update() override;

  // For tests: back to the state before any conveyor came alive.
  static void Reset() { _isShowingNewIngradientAnim = false; }

 private:
  void Move(float deltaTime);
  void SizeBadges();

  engine::MaterialPtr _conveyorLength;
  float _conveyorLengthSpeed = 0.1f;
  engine::AnimationCurve _newPanelCurve;
  // The shop's flasks: a purchase lays the belt anew.
  std::vector<engine::Handle<Shop::ShopIngradient>> _shopIngradients;
  std::vector<engine::Handle<Ingradient>> _ingradients;
  engine::Handle<NewIngradientAnimation> _newIngradientAnimation;
  engine::Handle<Tutorial> _tutorial;
  bool _testMode = false;

  bool _needMoving = false;
  std::vector<engine::Handle<Ingradient>> _opened;
  float _convLength = 0;
  static inline bool _isShowingNewIngradientAnim = false;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Labaratory::MainComputer
