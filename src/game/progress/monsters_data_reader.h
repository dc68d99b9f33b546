#pragma once
// Reads the authored monster catalogue ("MonstersData"):
//   {"_monstres": [ {"name": "...",
//                    "labaratoryAnimationInfo": {"needBreakGlass": b, "timeToBreakGlass": s,
//                                                "timeToLoadGame": s},
//                    "recipeInfo": {"recipe": [id, id], "secondRecipe": [id, id]},
//                    "upgradesInfo": {"baseSize": f, "baseSpeed": f, "baseLuckyValue": f,
//                                     "cardImage": "..."},
//                    "model": "[...]"}, ... ]}
// A field left out keeps its record's default; a field of the wrong type, a number a float cannot
// hold, or a name used twice makes the document malformed. Only "_monstres" and each entry's
// "name" are required. The content validator reads the catalogue with this reader too.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/monster_info.h"

// The entries in order, or nullopt with `error` naming the entry and field at fault.
std::optional<std::vector<MonsterInfo>> ReadMonstersData(const nlohmann::ordered_json& document,
                                                         std::string& error);
