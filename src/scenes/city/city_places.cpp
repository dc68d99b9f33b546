/*
 * Hands a crowd place's numbers to the group on the same object as it wakes, so the group must be
 * attached first.
 */
#include "scenes/city/city_places.h"

#include "engine/core/log.h"
#include "game/city/crowds/group.h"

namespace Scenes::City {

void CrowdPlace::Awake() {
  auto* group = GetComponent<Game::Stickmens::Group>();
  if (!group) {
    engine::Log::Error(engine::Log::Cat("Crowd place \"", GetGameObject().Name(),
                                        "\" has no stickmen group: nobody will stand there"));
    return;
  }
  // Fields are matched by name, so rename these with the group's own.
  engine::SetFields(*group, {{"_spawnCount", _spawnCount},
                             {"_spawnArea", _spawnArea},
                             {"_maxMovingArea", _maxMovingArea}});
}

}  // namespace Scenes::City
