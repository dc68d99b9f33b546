#pragma once
// The armoured transport. It enters at one of the level's spawn points (the first within
// ENTRY_RADIUS of where it comes alive) and crosses towards that point's partner (three further
// on for an even index, three back for an odd one, wrapped: with six points 0 with 3, 1 with 4,
// 2 with 5). Halfway (_stopPoint) it stops and unloads its passengers (_objectsForUnpack, inactive
// attackers inside it): each goes under the track's parent, comes alive and is counted by the
// level manager. UNPACK_TIME later (real time) it drives on to _outPoint, two units behind the
// partner point, and leaves the level there (OnDead, no kill, no drop). Crushed on the way, it
// takes the passengers still inside with it, leaves its wreck and counts one kill on "cars".

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/tween/tween.h"
#include "game/tower_defence/enemies/enemy.h"

namespace TD {
class LevelManager;
}

namespace TD::Enemies {

class ArmoredTrack : public Enemy {
 public:
  static constexpr float ENTRY_RADIUS = 2;
  static constexpr int PARTNER_OFFSET = 3;
  static constexpr float OUT_DISTANCE = 2;
  static constexpr float ARRIVAL_DISTANCE = 1;
  static constexpr float UNPACK_TIME = 1;

  static void Fields(engine::FieldList<ArmoredTrack>& f) {
    EnemyFields(f);
    f.Add("_deadModel", &ArmoredTrack::_deadModel);
    f.Add("_objectsForUnpack", &ArmoredTrack::_objectsForUnpack);
    f.Add("_agent", &ArmoredTrack::_agent);
  }

  // The partner of spawn point `index` among `count`.
  static int PartnerOf(int index, int count);

  engine::Vector3 StopPoint() const { return _stopPoint; }
  engine::Vector3 OutPoint() const { return _outPoint; }
  bool IsStopedForUnpack() const { return _isStopedForUnpack; }
  bool IsMoving() const { return _isMoving; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void Crashed() override;

 private:
  void Unpack();
  void StopAgent();

  engine::Handle<engine::GameObject> _deadModel;
  std::vector<engine::Handle<Enemy>> _objectsForUnpack;
  engine::Handle<engine::NavMeshAgent> _agent;
  bool _isMoving = false;
  bool _isStopedForUnpack = false;
  bool _unpacked = false;
  engine::Vector3 _stopPoint{0};
  engine::Vector3 _outPoint{0};
  engine::Handle<LevelManager> _levelManager;
  engine::Tween _unpackTimer;
};

}  // namespace TD::Enemies
