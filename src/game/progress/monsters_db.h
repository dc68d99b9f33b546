#pragma once
// The monster catalogue: every monster the laboratory can make, in authored order, loaded once
// from the resource "MonstersData". A monster's position in the list is its identity for the
// run (the laboratory's figures follow the same order; the run value "CurrentMonster" holds it).
// The catalogue also owns the draw bag of card rewards, which starts empty at each start.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/static_reset.h"
#include "game/progress/monster_info.h"

class MonstersDB {
 public:
  static constexpr std::string_view RESOURCE_NAME = "MonstersData";

  explicit MonstersDB(std::vector<MonsterInfo> monstres);

  // The catalogue, loaded from the resources of engine::World::Current() on first use and kept
  // for the rest of the run. A missing or malformed resource is logged and gives an empty one.
  static MonstersDB& Current();

  const std::vector<MonsterInfo>& monsters() const { return _monstres; }
  // Catalogue position of the entry (matched by identity, else by name), or -1.
  int IndexOf(const MonsterInfo& info) const;

  // Draws without replacement. An empty bag is refilled, in catalogue order, with the opened
  // monsters below the top level, or else with every opened monster. Before any monster is
  // opened, any monster of the catalogue may come out. Null only for an empty catalogue.
  const MonsterInfo* GetRandomMonster();
  void AddMonsterToPool(const MonsterInfo& info);

  // Raised after any change of a monster's progress made through Open, AddCard or Upgrade.
  static inline engine::Event<> OnChangedInfo;

  // For tests: forgets the loaded catalogue (and its bag) and drops every subscriber.
  static void Reset();

 private:
  static std::unique_ptr<MonstersDB> Load();

  std::vector<MonsterInfo> _monstres;
  std::vector<std::size_t> _monstresPool;  // positions in _monstres
  static inline std::unique_ptr<MonstersDB> _current;
  static inline const engine::StaticReset _staticReset{&Reset};
};
