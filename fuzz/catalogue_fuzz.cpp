// The monster catalogue ("MonstersData.json"). Any text reads or is refused naming the entry at
// fault, never another fault, and what reads has each name once.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/progress/monsters_data_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto document = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
  if (document.is_discarded()) return 0;
  std::string error;
  const auto monsters = ReadMonstersData(document, error);
  if (!monsters) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::set<std::string> names;
  for (const MonsterInfo& monster : *monsters)
    if (!names.insert(monster.name).second) std::abort();
  return 0;
}
