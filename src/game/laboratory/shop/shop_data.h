#pragma once
// What the shop corner offers ("Shop"), in shelf order:
//   {"_shelf": ["crystal", "eye", ...], "_featured": "crystal"}
// Each entry names an ingredient of the laboratory's set; its price, its kind (bought, given by
// the daily reward, or reached by level) and its level are the ingredient's own. The featured
// ingredient is the bought one whose price the shop button watches.
//
// A bad entry (not a string, an unknown identifier, one used twice, more than the shelf holds) is
// logged and left off the shelf; a featured identifier that is not a bought ingredient on the
// shelf is logged and the button watches nothing. A document without a "_shelf" array gives an
// empty shelf.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/laboratory/mixer/ingradients_data.h"

namespace engine {
class Resources;
}

namespace Labaratory::Shop {

struct ShopContent {
  std::vector<std::string> shelf;
  std::string featured;  // empty: none
};

class ShopData {
 public:
  static constexpr std::string_view RESOURCE_NAME = "Shop";
  // Flasks the shelf holds: two rows of four.
  static constexpr std::size_t SHELF_SLOTS = 8;

  ShopData() = delete;

  // The usable content; every fault found is appended to `errors`.
  static ShopContent Read(const nlohmann::ordered_json& document,
                          const std::vector<MainComputer::IngradientRecord>& ingradients,
                          std::vector<std::string>& errors);
  // Reads "Shop" from the resources, logging every fault.
  static ShopContent Load(const engine::Resources& resources,
                          const std::vector<MainComputer::IngradientRecord>& ingradients);
};

}  // namespace Labaratory::Shop
