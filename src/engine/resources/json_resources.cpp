/*
 * Loads an asset's text and parses it with parse exceptions turned off, so bad syntax yields a
 * discarded value to test for.
 */
#include "engine/resources/json_resources.h"

#include "engine/core/log.h"

namespace engine {

std::optional<nlohmann::ordered_json> LoadJson(const Resources& resources, std::string_view name) {
  auto text = resources.LoadText(name);
  // LoadText has already logged the reason.
  if (!text) return std::nullopt;
  auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    Log::Error(Log::Cat("Resources: \"", name, "\" is not valid JSON"));
    return std::nullopt;
  }
  return json;
}

}  // namespace engine
