#pragma once
// Checks the monster catalogue ("MonstersData.json") against the laboratory's ingredient set
// ("Ingradients.json"). Every problem names its file and the entry at fault.
//
// Both files are read with the game's own readers, so whatever the game would refuse (a value of
// the wrong type or out of its range, a name or identifier used twice) is an error here too.
//
// Errors: a file that is not JSON or not shaped as its records; an empty catalogue; a monster
// without a name or with a name already used; a recipe array without exactly two elements, with
// one empty identifier, or with an identifier no ingredient has; timings or stats out of range;
// a model name used twice; an ingredient without an identifier or with one already used; a shop
// item without a price; the tutorials' "fangs", "fire" and "stone" missing, or no monster made
// from fangs and fire. Warnings: a pair that an earlier monster already makes (the earlier one
// always comes out).
//
// The monsters' attack kits ("MonsterKits.json", see scenes/city/monster_kit.h) are read with the
// game's reader: a kit naming no attack component, a component twice, an unknown aura or none for
// an aura attack, a model with two kits or a model no catalogue monster has is an error.
//
// Scene files ("Scenes/*.json") are built as a scene load builds them, with the game's prefabs
// and component types; every error of the builder (an unknown prefab, component type or field, a
// value of the wrong kind, a reference or a parent that names no object, a cycle of parents) is
// an error of the validator, naming the file and the object's path.
//
// The ingredient set lists the laboratory's ingredients in authored order:
//   {"_ingradients": [ {"_id": "fangs", "_dontShowOpenAnim": b, "_price": gold, "_isBuyItem": b,
//                       "_isLocked": b, "_levelForOpen": level}, ... ]}
// "_isBuyItem": sold in the shop for "_price"; "_isLocked": given only by the daily reward;
// otherwise obtained once "current_level" passes "_levelForOpen" (0: from the start).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

inline constexpr std::string_view CATALOGUE_FILE = "MonstersData.json";
inline constexpr std::string_view INGRADIENTS_FILE = "Ingradients.json";
inline constexpr std::string_view MONSTER_KITS_FILE = "MonsterKits.json";

struct Report {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  bool Ok() const { return errors.empty(); }
};

Report Validate(std::string_view catalogueText, std::string_view ingradientsText);
// Checks the attack kits against the catalogue's models; a catalogue that cannot be read leaves
// the models unchecked.
void ValidateMonsterKits(std::string_view kitsText, std::string_view catalogueText, Report& report);
// Reads the three files and every scene file from the folder; a missing file is an error.
Report ValidateFolder(const std::filesystem::path& assets);
// Adds the errors of every scene file under assets/Scenes to the report.
void ValidateSceneFiles(const std::filesystem::path& assets, Report& report);

}  // namespace content
