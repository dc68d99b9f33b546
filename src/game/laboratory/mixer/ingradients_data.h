#pragma once
// The laboratory's authored ingredient set ("Ingradients"), in authored order:
//   {"_ingradients": [ {"_id": "fangs", "_dontShowOpenAnim": b, "_price": gold, "_isBuyItem": b,
//                       "_isLocked": b, "_levelForOpen": level}, ... ]}
// A member left out keeps the record's default; a member of the wrong type, a price or level
// outside 0 to the largest int, an entry that is not an object, an empty identifier or one used
// twice makes the set malformed. The content validator reads the set with this reader too.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Labaratory::MainComputer {

struct IngradientRecord {
  std::string id = "ingradient";
  bool dontShowOpenAnim = false;
  int price = 0;
  bool isBuyItem = false;
  bool isLocked = false;
  int levelForOpen = 0;
};

class IngradientsData {
 public:
  static constexpr std::string_view RESOURCE_NAME = "Ingradients";

  IngradientsData() = delete;

  // The entries in order, or nullopt with `error` naming the entry and member at fault.
  static std::optional<std::vector<IngradientRecord>> Read(const nlohmann::ordered_json& document,
                                                           std::string& error);
  // Reads the set from the resources; a missing or malformed set is logged and gives none.
  static std::vector<IngradientRecord> Load(const engine::Resources& resources);
};

}  // namespace Labaratory::MainComputer
