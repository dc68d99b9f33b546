/*
 * Loads the catalogue on first use, maps records to their positions and deals random monsters from
 * a bag. The bag holds positions, which stay valid because the list does not change after
 * construction. MonsterInfo::Open adds newly opened monsters to the bag, and GetRandomMonster
 * takes them out and refills it when it runs dry. Progress is read from the save document at each
 * refill.
 */
#include "game/progress/monsters_db.h"

#include <functional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/resources/json_resources.h"
#include "game/progress/monsters_data_reader.h"

MonstersDB::MonstersDB(std::vector<MonsterInfo> monstres) : _monstres(std::move(monstres)) {}

MonstersDB& MonstersDB::Current() {
  // An empty catalogue from a failed load is kept as well, so loading is not tried again until
  // Reset.
  if (!_current) _current = Load();
  return *_current;
}

std::unique_ptr<MonstersDB> MonstersDB::Load() {
  engine::World* world = engine::World::Current();
  engine::Resources* resources = world ? world->Get<engine::Resources>() : nullptr;
  if (!resources) {
    engine::Log::Error("MonstersDB: no resources to load the catalogue from");
    return std::make_unique<MonstersDB>(std::vector<MonsterInfo>{});
  }
  std::optional<nlohmann::ordered_json> document = engine::LoadJson(*resources, RESOURCE_NAME);
  if (!document) {
    engine::Log::Error(engine::Log::Cat("MonstersDB: \"", RESOURCE_NAME,
                                        "\" could not be loaded; the catalogue is empty"));
    return std::make_unique<MonstersDB>(std::vector<MonsterInfo>{});
  }
  std::string error;
  std::optional<std::vector<MonsterInfo>> monsters = ReadMonstersData(*document, error);
  if (!monsters) {
    engine::Log::Error(engine::Log::Cat("MonstersDB: \"", RESOURCE_NAME, "\" is malformed (", error,
                                        "); the catalogue is empty"));
    return std::make_unique<MonstersDB>(std::vector<MonsterInfo>{});
  }
  return std::make_unique<MonstersDB>(std::move(*monsters));
}

int MonstersDB::IndexOf(const MonsterInfo& info) const {
  // std::less orders even unrelated pointers, for which the built-in < gives no guaranteed result.
  // The subtraction below is valid only once `info` is known to lie inside the list; a copy held
  // elsewhere is found by name.
  const std::less<const MonsterInfo*> before;
  if (!_monstres.empty() && !before(&info, _monstres.data()) &&
      before(&info, _monstres.data() + _monstres.size()))
    return static_cast<int>(&info - _monstres.data());
  for (std::size_t i = 0; i < _monstres.size(); ++i)
    if (_monstres[i].name == info.name) return static_cast<int>(i);
  return -1;
}

void MonstersDB::AddMonsterToPool(const MonsterInfo& info) {
  const int index = IndexOf(info);
  if (index < 0) {
    engine::Log::Error(engine::Log::Cat("MonstersDB: \"", info.name, "\" is not in the catalogue"));
    return;
  }
  _monstresPool.push_back(static_cast<std::size_t>(index));
}

const MonsterInfo* MonstersDB::GetRandomMonster() {
  if (_monstres.empty()) {
    engine::Log::Error("MonstersDB: the catalogue is empty; there is no monster to draw");
    return nullptr;
  }
  // The level is tested only here, so a monster that reaches the top level while in the bag stays
  // there until drawn. With monsters 0, 2 and 5 eligible, three draws give each of them once
  // before the next refill.
  if (_monstresPool.empty()) {
    for (std::size_t i = 0; i < _monstres.size(); ++i)
      if (_monstres[i].IsOpened() && _monstres[i].CurrentLevel() < MonsterInfo::MAX_LEVEL)
        _monstresPool.push_back(i);
  }
  // Still empty here means that no opened monster is below the top level.
  if (_monstresPool.empty()) {
    for (std::size_t i = 0; i < _monstres.size(); ++i)
      if (_monstres[i].IsOpened()) _monstresPool.push_back(i);
  }
  if (_monstresPool.empty())  // nothing opened yet: any monster will do, the bag stays empty
    return &_monstres[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(_monstres.size())))];

  const auto pick =
      static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_monstresPool.size())));
  // Copied out before the erase, which shifts the later positions down.
  const std::size_t index = _monstresPool[pick];
  _monstresPool.erase(_monstresPool.begin() + static_cast<std::ptrdiff_t>(pick));
  return &_monstres[index];
}

// References from Current() and monsters drawn earlier dangle after this; the next Current() loads
// the catalogue again.
void MonstersDB::Reset() {
  _current.reset();
  OnChangedInfo.Clear();
}
