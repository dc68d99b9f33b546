#pragma once
// JSON records among the game's assets. Apart from resources.h so that only the readers of JSON
// documents include the JSON library.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/resources/resources.h"

namespace engine {

// The record's text as Resources::LoadText finds it ("<name>.json", "<name>.txt" or "<name>"),
// parsed with the authored member order kept; nullopt with a logged error when it is missing or is
// not valid JSON.
std::optional<nlohmann::ordered_json> LoadJson(const Resources& resources, std::string_view name);

}  // namespace engine
