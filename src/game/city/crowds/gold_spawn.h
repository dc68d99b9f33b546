#pragma once
// A place a gold stickman may start from. The level keeps a few of them and calls Init() on each
// (see LevelManager): the gold stickman is made from _goldStickmanTemplate on the walkable mesh
// within SPAWN_SEARCH of the point, as its sibling, and the point itself, its fleeing anchor (see
// FleeingAnchor), moves there. The gold stickman counts on the progress bar as a percent element
// and on its "gold_stickmens" counter; when it dies both are completed and the point goes.

#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/city/crowds/fleeing_anchor.h"
#include "game/city/crowds/gold_stickmen.h"
#include "game/city/level/level_actors.h"

namespace Game::Stickmens {

class GoldSpawn : public FleeingAnchor<GoldSpawnPoint> {
 public:
  // How far from the walkable mesh a spawn point may lie.
  static constexpr float SPAWN_SEARCH = 2;

  static void Fields(engine::FieldList<GoldSpawn>& f) {
    AnchorFields(f);
    f.Add("_goldStickmanTemplate", &GoldSpawn::_goldStickmanTemplate);
  }

  void Init() override;
  GoldStickmen* Stickman() const { return _stickman.Get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  void FollowAnchor(const engine::Vector3& anchor) override;
  void ComeToRest() override;
  void OnStickmanDeath(GoldStickmen& stickman);

  engine::Handle<GoldStickmen> _goldStickmanTemplate;
  engine::Handle<GoldStickmen> _stickman;
  engine::EventToken _deathToken;
};

}  // namespace Game::Stickmens
