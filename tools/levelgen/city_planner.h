#pragma once
// Lays out one city level from its record: which blocks are built and with what, where the
// crowds, gold stickmen, pick-ups and the monster start, what stands on the pavements and at the
// kerbs. The same record always gives the same level: every choice comes from the record's seed.

#include <nlohmann/json.hpp>

#include "level_table.h"

namespace levelgen {

// The level's scene file as a document ({"objects": [...]}, the level's rules "[LevelRules]"
// last); throws std::runtime_error when the
// record asks for more crowds or places than its city has room for.
nlohmann::ordered_json PlanLevel(const LevelRecord& record);

// The document as the scene files are written: one object a line, children indented below it.
std::string FormatSceneFile(const nlohmann::ordered_json& document);

}  // namespace levelgen
