#pragma once
// The walker: a small figure of the player's current monster that walks the map's path to the
// level last chosen. Where it went last is stored as "CurrentLevelPosition" (the level's place in
// _levels), so the map opens with it standing there.

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace Map {

class LevelButon;
namespace PathFinding {
class PathFinder;
}

class MiniPlayer : public engine::Component {
 public:
  static constexpr const char* IS_RUN = "IsRun";
  static constexpr float FIRST_MOVE_DELAY = 0.5f;  // real seconds after the map opens
  // A turn takes this long per unit of change in the walking direction.
  static constexpr float TURN_TIME = 0.1f;
  // A segment this short or shorter has no direction.
  static constexpr float MIN_SEGMENT = 1e-5f;

  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<MiniPlayer>& f);

  MiniPlayer() = default;
  MiniPlayer(const MiniPlayer&) = delete;

  // Walks from where the walker stands to the level's node along the path finder's route,
  // turning to face each stretch before walking it.
  void MoveTo(LevelButon& level);

  bool IsWalking() const { return _moveTween.IsActive(); }
  engine::Animator* CurrentMonster() const { return _currentMonster.Get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int IndexOf(const LevelButon& level) const;

  std::vector<engine::Handle<LevelButon>> _levels;
  std::vector<engine::Handle<engine::Animator>> _monstress;
  engine::Handle<PathFinding::PathFinder> _pathFinder;
  float _moveSpeed = 2;
  engine::Handle<engine::Animator> _currentMonster;
  engine::Sequence _moveTween;
  engine::Tween _firstMove;
};

}  // namespace Map
