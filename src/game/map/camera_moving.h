#pragma once
// Vertical drag scrolling of the map: the view slides along z (clamped to MIN_Z..MAX_Z) after the
// finger, with a little inertia. The map opens looking at the last opened level.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace Map {

class LevelButon;

class CameraMoving : public engine::Component {
 public:
  static constexpr float MIN_Z = -20;
  static constexpr float MAX_Z = 30;
  // How far in front of the view a level shows in the middle of the screen.
  static constexpr float LEVEL_OFFSET = 17.5f;

  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<CameraMoving>& f);

  // Where the view is heading (it reaches it _moveInertion seconds after the last drag).
  float TargetZ() const { return _currentPositionZ; }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Handle<LevelButon>> _levels;
  float _moveSensetive = 6000;
  float _moveInertion = 0.5f;  // seconds
  float _lastTapPositionY = 0;
  float _currentPositionZ = 0;
  bool _isTaped = false;
  engine::Tween _move;
};

}  // namespace Map
