// The laboratory's ingredient set ("Ingradients.json"). Any text reads or is refused naming the
// entry at fault, never another fault, and what reads has each identifier once and no negative
// price or level.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/laboratory/mixer/ingradients_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Labaratory::MainComputer::IngradientRecord;
  using Labaratory::MainComputer::IngradientsData;
  const auto document = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
  if (document.is_discarded()) return 0;
  std::string error;
  const auto records = IngradientsData::Read(document, error);
  if (!records) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::set<std::string> ids;
  for (const IngradientRecord& record : *records)
    if (!ids.insert(record.id).second || record.price < 0 || record.levelForOpen < 0) std::abort();
  return 0;
}
