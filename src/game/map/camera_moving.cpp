/*
 * Scrolls the map view along its local z. Start places it before the last opened level; Update
 * turns vertical pointer movement into a clamped target, _currentPositionZ, and restarts a tween
 * that carries the view there.
 */
#include "game/map/camera_moving.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/tween/transform_tweens.h"
#include "game/map/level_buton.h"

namespace Map {

void CameraMoving::Fields(engine::FieldList<CameraMoving>& f) {
  f.Add("_levels", &CameraMoving::_levels);
  f.Add("_moveSensetive", &CameraMoving::_moveSensetive);
  f.Add("_moveInertion", &CameraMoving::_moveInertion);
}

void CameraMoving::Start() {
  // The search runs to the end, so the last opened entry wins and the order of _levels matters.
  const LevelButon* last = nullptr;
  for (const engine::Handle<LevelButon>& handle : _levels)
    if (const LevelButon* level = handle.Get(); level && level->IsOpened()) last = level;
  engine::Transform& view = GetTransform();
  engine::Vector3 position = view.LocalPosition();
  // A level at z 30 puts the view at 12.5; one at z -10 gives -27.5, which the clamp raises to
  // -20.
  if (last) position.z = last->GetTransform().Position().z - LEVEL_OFFSET;
  position.z = std::clamp(position.z, MIN_Z, MAX_Z);
  view.SetLocalPosition(position);
  _currentPositionZ = position.z;
}

void CameraMoving::Update() {
  const float y = engine::Input::MousePosition().y;
  if (engine::Input::GetMouseButtonDown()) {
    _lastTapPositionY = y;
    // A new drag starts from where the view is, not from the target of an unfinished glide.
    _currentPositionZ = GetTransform().LocalPosition().z;
    _isTaped = true;
  }
  if (engine::Input::GetMouseButton() && _isTaped && y != _lastTapPositionY) {
    const float height = std::max(1.0f, static_cast<float>(engine::Screen::Height()));
    // With a sensitivity of 6000 and a frame of 0.02 s, y falling by 1% of the height adds 1.2 to
    // z.
    _currentPositionZ += (_lastTapPositionY - y) / height * _moveSensetive * GetTime().DeltaTime();
    _currentPositionZ = std::clamp(_currentPositionZ, MIN_Z, MAX_Z);
    _move.Kill();
    _move = engine::tween::LocalMoveZ(GetTransform(), _currentPositionZ, _moveInertion);
    _lastTapPositionY = y;
  }
  if (engine::Input::GetMouseButtonUp()) _isTaped = false;
}

void CameraMoving::OnDisable() { _isTaped = false; }

void CameraMoving::OnDestroy() { _move.Kill(); }

}  // namespace Map
