#pragma once
// A crowd of stickmen. When first run it spawns _spawnCount stickmen from _template in the
// _spawnArea rectangle round itself (as its siblings), registers each on the level's progress bar
// as a percent element and on its "stickmens" counter, and listens for their deaths.
//
// The group's own object is the crowd's fleeing anchor (see FleeingAnchor): while the crowd
// flees every stickman is sent to its own offset from the anchor each frame, and when the monster
// is left behind they come to rest.
//
// After every death OnChangedCount is raised; the group destroys itself with its last stickman.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/city/crowds/fleeing_anchor.h"
#include "game/city/crowds/stickmen.h"
#include "game/ui/stickmens_counter.h"

namespace Game::Stickmens {

class Group : public FleeingAnchor<engine::Component> {
 public:
  struct SpawnedStickmenInfo {
    engine::Handle<Stickmen> stickmen;
    engine::Vector3 offset{0};
    engine::EventToken deathToken;
  };

  static void Fields(engine::FieldList<Group>& f) {
    AnchorFields(f);
    f.Add("_template", &Group::_template);
    f.Add("_spawnArea", &Group::_spawnArea);
    f.Add("_spawnCount", &Group::_spawnCount);
  }

  engine::Event<> OnChangedCount;

  int CountOfStickmens() const { return static_cast<int>(_info.size()); }
  // The average position of the living stickmen; only meaningful while one lives.
  engine::Vector3 Center() const;
  const std::vector<SpawnedStickmenInfo>& Info() const { return _info; }

  void Start() override;
  void Update() override { UpdateFlight(); }
  void OnDestroy() override;

 private:
  void Spawn();
  void OnStickmenDeath(Stickmen& stickmen);
  void FollowAnchor(const engine::Vector3& anchor) override;
  void ComeToRest() override;

  engine::Handle<Stickmen> _template;
  engine::Vector2 _spawnArea{2, 2};
  int _spawnCount = 20;
  engine::Handle<UI::StickmensCounter> _counter;
  std::vector<SpawnedStickmenInfo> _info;
};

}  // namespace Game::Stickmens
