/*
 * Stands the map's small figure at the level stored last and walks it to others. Awake must pick
 * the figure first, because Start destroys the ones not picked and MoveTo animates the one kept.
 * Start then places the walker and sets off a delayed first walk to an opened level, and MoveTo
 * turns the path finder's points into one sequence of turns and moves. The stored position is an
 * index into _levels, so reordering that list changes what existing saves mean.
 */
#include "game/map/mini_player.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/map/level_buton.h"
#include "game/map/path_finding/node.h"
#include "game/map/path_finding/path_finder.h"
#include "game/progress/save_keys.h"

namespace Map {

void MiniPlayer::Fields(engine::FieldList<MiniPlayer>& f) {
  f.Add("_levels", &MiniPlayer::_levels);
  f.Add("_monstress", &MiniPlayer::_monstress);
  f.Add("_pathFinder", &MiniPlayer::_pathFinder);
  f.Add("_moveSpeed", &MiniPlayer::_moveSpeed);
}

using Core::Tools::Saves::SaveManager;

namespace {

// Two points at the same spot would otherwise divide by zero; the zero vector keeps the turn time
// worked out from it finite.
engine::Vector3 Direction(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length <= MiniPlayer::MIN_SEGMENT ? engine::Vector3(0) : v / length;
}

}  // namespace

void MiniPlayer::Awake() {
  const int current = Core::Tools::BufferManager::Get<int>(BufferKeys::CURRENT_MONSTER.name);
  int kept = current;
  if (current < 0 || current >= static_cast<int>(_monstress.size())) {
    engine::Log::Error("MiniPlayer: no figure for monster " + std::to_string(current) +
                       ", the first one walks");
    kept = 0;
  }
  // An empty slot is skipped, so when the kept one is empty _currentMonster stays unset and the
  // walker moves without a figure to animate.
  for (std::size_t i = 0; i < _monstress.size(); ++i) {
    engine::Animator* figure = _monstress[i].Get();
    if (!figure) continue;
    if (static_cast<int>(i) == kept)
      _currentMonster = figure;
    else
      // Put away now and destroyed at the first run: a scene built outside a frame would destroy
      // it at once, in the middle of the scene's own coming alive.
      figure->GetGameObject().SetActive(false);
  }
}

void MiniPlayer::Start() {
  for (const engine::Handle<engine::Animator>& figure : _monstress)
    if (figure && figure != _currentMonster) engine::Destroy(figure->GetGameObject());

  // The last opened level in list order wins: with levels 0 to 2 opened and 3 closed, the target
  // is level 2.
  LevelButon* target = nullptr;
  for (const engine::Handle<LevelButon>& handle : _levels)
    if (LevelButon* level = handle.Get(); level && level->IsOpened()) target = level;

  // An index outside the list leaves the walker where the scene put it, and is reported only when
  // it is not the default.
  const int position = SaveManager::GetInt(SaveKeys::CURRENT_LEVEL_POSITION.name,
                                           SaveKeys::CURRENT_LEVEL_POSITION.defaultValue);
  if (position >= 0 && position < static_cast<int>(_levels.size())) {
    if (LevelButon* last = _levels[static_cast<std::size_t>(position)].Get())
      if (PathFinding::Node* node = last->Node()) GetTransform().SetPosition(node->Position());
  } else if (position != SaveKeys::CURRENT_LEVEL_POSITION.defaultValue) {
    engine::Log::Error("MiniPlayer: stored level position " + std::to_string(position) +
                       " is not on the map");
  }
  if (!target) return;
  target->ShowStartButton();
  // The call runs later, when the walker or the level may be gone, so it holds handles and tests
  // both.
  engine::Handle<MiniPlayer> self(this);
  engine::Handle<LevelButon> level(target);
  _firstMove = engine::tween::DelayedCall(FIRST_MOVE_DELAY, [self, level] {
                 if (self && level) self->MoveTo(*level);
               }).SetTarget(*this);
}

void MiniPlayer::OnDestroy() {
  _moveTween.Kill();
  _firstMove.Kill();
}

int MiniPlayer::IndexOf(const LevelButon& level) const {
  for (std::size_t i = 0; i < _levels.size(); ++i)
    if (_levels[i].Get() == &level) return static_cast<int>(i);
  return -1;
}

void MiniPlayer::MoveTo(LevelButon& level) {
  // Stored before the route is sought, so the choice is kept even when the walk cannot start or is
  // cut short.
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL_POSITION.name, IndexOf(level));
  const PathFinding::PathFinder* finder = _pathFinder.Get();
  if (!finder) {
    engine::Log::Error("MiniPlayer: no path finder to walk with");
    return;
  }
  // The route begins at the body's present position, so a level chosen in mid-walk is reached from
  // there.
  const PathFinding::WalkPath walk = finder->GetPath(GetTransform().Position(), level.Node());
  _moveTween.Kill();

  engine::Transform& body = GetTransform();
  engine::Handle<engine::Animator> figure = _currentMonster;
  _moveTween = engine::tween::NewSequence();
  _moveTween.SetTarget(GetGameObject());
  _moveTween.AppendCallback([figure] {
    if (figure) figure->SetBool(IS_RUN, true);
  });
  engine::Vector3 previous = Direction(body.Forward());
  for (std::size_t k = 1; k < walk.points.size(); ++k) {
    const engine::Vector3 segment = walk.points[k] - walk.points[k - 1];
    const engine::Vector3 direction = Direction(segment);
    // The change between two unit directions sets the time: straight on takes 0 s, a right angle
    // about 1.41 * 0.1 = 0.14 s, and turning back 2 * 0.1 = 0.2 s.
    _moveTween.Append(
        engine::tween::LookAt(body, walk.points[k], TURN_TIME * glm::length(direction - previous))
            .SetEase(engine::Ease::Linear));
    // Time is length over speed, so the pace is the same on each stretch: 4 units at speed 2 take
    // 2 s.
    _moveTween.Append(engine::tween::Move(body, walk.points[k], glm::length(segment) / _moveSpeed)
                          .SetEase(engine::Ease::Linear));
    previous = direction;
  }
  _moveTween.AppendCallback([figure] {
    if (figure) figure->SetBool(IS_RUN, false);
  });
}

}  // namespace Map
