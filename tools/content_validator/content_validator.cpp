/*
 * Checks the game's authored content and collects what is wrong as text in a Report, without
 * stopping at the first fault. ValidateFolder reads the files and hands their text to Validate,
 * which reads the ingredients first because the catalogue's recipes are checked against their
 * identifiers; ValidateMonsterKits then compares the kits with the catalogue's models. Checker
 * does the single checks and writes to the one Report that all steps of a run share. The game's
 * own readers parse the data, so a file they refuse is reported in their words.
 */
#include "content_validator.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "game/laboratory/mixer/ingradients_data.h"
#include "game/progress/monsters_data_reader.h"
#include "scenes/city/monster_kit.h"

namespace content {
namespace {

using Json = nlohmann::ordered_json;

using Labaratory::MainComputer::IngradientRecord;
using Labaratory::MainComputer::IngradientsData;

// Keeps only a reference to the report, so the report must outlive the checker. Several checkers
// can add to the same report in turn, as each only appends.
class Checker {
 public:
  explicit Checker(Report& report) : report_(report) {}

  void Error(std::string_view file, const std::string& message) {
    report_.errors.push_back(std::string(file) + ": " + message);
  }
  void Warning(std::string_view file, const std::string& message) {
    report_.warnings.push_back(std::string(file) + ": " + message);
  }

  std::optional<Json> Parse(std::string_view file, std::string_view text) {
    try {
      return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
      // A syntax error becomes an entry in the report instead of an exception, so the caller can
      // go on with the other files.
      Error(file, std::string("not valid JSON: ") + e.what());
      return std::nullopt;
    }
  }

  // The game's own reader decides what the set holds; on top of it an authored entry names its
  // identifier and a shop item has a price.
  std::optional<std::vector<IngradientRecord>> ReadIngradients(const Json& document) {
    const std::string_view file = INGRADIENTS_FILE;
    std::string error;
    auto records = IngradientsData::Read(document, error);
    if (!records) {
      Error(file, error);
      return std::nullopt;
    }
    // The raw list and the records are walked by the same index, so this relies on Read giving one
    // record per entry, in the order of the list.
    const Json& list = document.at("_ingradients");
    bool ok = true;
    for (std::size_t i = 0; i < records->size(); ++i) {
      const std::string where = "_ingradients[" + std::to_string(i) + "]";
      if (!list[i].contains("_id")) {
        Error(file, where + ": _id must be a non-empty string");
        // An entry without _id gets only that error; its price is not looked at. The loop goes on
        // after a fault, so one run names every faulty entry.
        ok = false;
      } else if ((*records)[i].isBuyItem && (*records)[i].price <= 0) {
        Error(file, where + " \"" + (*records)[i].id + "\": a shop item needs a _price above 0");
        ok = false;
      }
    }
    // One faulty entry withholds the whole set, and Validate then reports the recipes as unchecked
    // rather than checking them against it.
    if (!ok) return std::nullopt;
    return records;
  }

  void CheckIngradients(const std::vector<IngradientRecord>& records) {
    std::set<std::string_view> ids;
    // The views point into the records' own strings, which stay alive and unchanged for the whole
    // call.
    for (const IngradientRecord& record : records) ids.insert(record.id);
    for (const char* needed : {"fangs", "fire", "stone"})
      if (!ids.contains(needed))
        Error(INGRADIENTS_FILE, std::string("the tutorials need an ingredient \"") + needed + "\"");
  }

  void CheckCatalogue(const std::vector<MonsterInfo>& monsters,
                      const std::set<std::string, std::less<>>& ids) {
    const std::string_view file = CATALOGUE_FILE;
    if (monsters.empty()) Error(file, "the catalogue has no monster");
    // Both maps remember the index of the first monster to use a model or a pair. emplace leaves
    // an existing entry alone, so a third user is also told about the first, not the second.
    std::map<std::string, std::size_t> models;
    std::map<std::pair<std::string, std::string>, std::size_t> pairs;

    for (std::size_t i = 0; i < monsters.size(); ++i) {
      const MonsterInfo& m = monsters[i];
      const std::string where = "_monstres[" + std::to_string(i) + "] \"" + m.name + "\"";
      if (m.name.empty()) Error(file, where + ": name must not be empty");
      // Monsters without a model are passed over here, so any number of them may leave it empty.
      if (!m.model.empty())
        if (auto [it, added] = models.emplace(m.model, i); !added)
          Error(file, where + ": model \"" + m.model + "\" already used by _monstres[" +
                          std::to_string(it->second) + "]");

      // Both recipes go into the same pairs map, so one monster's second recipe is also compared
      // with another's first.
      CheckPair(where, "recipeInfo.recipe", m.recipeInfo.recipe, i, ids, pairs, monsters);
      CheckPair(where, "recipeInfo.secondRecipe", m.recipeInfo.secondRecipe, i, ids, pairs,
                monsters);

      const LabaratoryAnimationInfo& t = m.labaratoryAnimationInfo;
      // Negated comparisons such as !(x > 0) also report a NaN, which x <= 0 would let through.
      if (!(t.timeToLoadGame > 0))
        Error(file, where + ": labaratoryAnimationInfo.timeToLoadGame must be above 0");
      // The time matters only when the glass breaks, and both ends are allowed: with a load time
      // of 3, 0 and 3 pass while 3.5 is an error.
      if (t.needBreakGlass && !(t.timeToBreakGlass >= 0 && t.timeToBreakGlass <= t.timeToLoadGame))
        Error(file, where +
                        ": labaratoryAnimationInfo.timeToBreakGlass must lie between 0 and "
                        "timeToLoadGame");
      const UpgradesInfo& u = m.upgradesInfo;
      if (!(u.baseSize > 0)) Error(file, where + ": upgradesInfo.baseSize must be above 0");
      if (!(u.baseSpeed > 0)) Error(file, where + ": upgradesInfo.baseSpeed must be above 0");
      if (!(u.baseLuckyValue >= 0))
        Error(file, where + ": upgradesInfo.baseLuckyValue must be 0 or more");
    }

    bool firstMix = false;
    for (const MonsterInfo& m : monsters)
      firstMix = firstMix || m.recipeInfo.IsMadeBy("fangs", "fire");
    // One such monster is enough. An empty catalogue has been reported above, so it does not get
    // this second message.
    if (!monsters.empty() && !firstMix)
      Error(file, "no monster is made from \"fangs\" and \"fire\", the first mix of the tutorial");
  }

 private:
  // Checks one recipe of the monster at index, and enters it in pairs only when both identifiers
  // are known. The path is the field's name for the messages.
  void CheckPair(const std::string& where, const std::string& path,
                 const std::vector<std::string>& pair, std::size_t index,
                 const std::set<std::string, std::less<>>& ids,
                 std::map<std::pair<std::string, std::string>, std::size_t>& pairs,
                 const std::vector<MonsterInfo>& monsters) {
    const std::string_view file = CATALOGUE_FILE;
    // Has to come first, since the code below reads pair[0] and pair[1] without looking at the
    // size.
    if (pair.size() != 2) {
      Error(file, where + ": " + path + " has " + std::to_string(pair.size()) +
                      " element(s); a recipe names exactly two ingredients");
      return;
    }
    if (pair[0].empty() && pair[1].empty()) return;  // an unused pair: it never matches
    bool known = true;
    for (const std::string& id : pair) {
      if (id.empty()) {
        Error(file, where + ": " + path + " has one empty identifier; leave both empty or none");
        known = false;
      } else if (!ids.contains(id)) {
        Error(file, where + ": " + path + " names \"" + id + "\", which no ingredient has");
        known = false;
      }
    }
    // Both identifiers have been looked at by now, so two unknown names give two errors. A pair
    // with a fault stays out of the map and cannot cause a warning about a clash.
    if (!known) return;
    // Sorting the two makes the order of a recipe irrelevant: "fire" + "fangs" and "fangs" +
    // "fire" both get the key ("fangs", "fire"). minmax returns references into pair, and
    // std::pair then copies the strings for the map.
    auto key = std::minmax(pair[0], pair[1]);
    auto [it, added] = pairs.emplace(std::pair(key.first, key.second), index);
    // A monster whose two recipes are the same pair finds its own index here and gets no warning.
    // A clash between two monsters is a warning, not an error.
    if (!added && it->second != index)
      Warning(file, where + ": " + path + " " + pair[0] + " + " + pair[1] +
                        " already makes _monstres[" + std::to_string(it->second) + "] \"" +
                        monsters[it->second].name + "\", which always comes out first");
  }

  Report& report_;
};

// Nothing means the file could not be opened. An empty file gives empty text instead, which Parse
// later reports as invalid JSON.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

Report Validate(std::string_view catalogueText, std::string_view ingradientsText) {
  Report report;
  Checker check(report);

  std::set<std::string, std::less<>> ids;
  // Kept apart from ids being empty: a set that was read but has no entries still lets the recipes
  // be checked, and each name in them is then unknown.
  bool haveIds = false;
  if (auto document = check.Parse(INGRADIENTS_FILE, ingradientsText)) {
    if (auto records = check.ReadIngradients(*document)) {
      check.CheckIngradients(*records);
      for (const IngradientRecord& r : *records) ids.insert(r.id);
      haveIds = true;
    }
  }

  // The catalogue is parsed and read even when the ingredients failed, so its own faults show in
  // the same run.
  if (auto document = check.Parse(CATALOGUE_FILE, catalogueText)) {
    std::string error;
    auto monsters = ReadMonstersData(*document, error);
    if (!monsters) {
      check.Error(CATALOGUE_FILE, error);
    } else if (haveIds) {
      check.CheckCatalogue(*monsters, ids);
    } else {
      // A single error stands in for the many "no ingredient has" messages that an empty set of
      // identifiers would bring.
      check.Error(CATALOGUE_FILE, "recipes not checked: the ingredient set could not be read");
    }
  }
  return report;
}

// Adds to a report that may already hold entries. It parses the catalogue again from its text, so
// it does not depend on Validate having accepted it.
void ValidateMonsterKits(std::string_view kitsText, std::string_view catalogueText,
                         Report& report) {
  Checker check(report);
  const std::optional<Json> document = check.Parse(MONSTER_KITS_FILE, kitsText);
  if (!document) return;
  std::vector<std::string> errors;
  const Scenes::City::MonsterKits kits = Scenes::City::ReadMonsterKits(*document, errors);
  // The reader's errors do not end the check: the kits it did return are still compared with the
  // catalogue below.
  for (const std::string& error : errors) check.Error(MONSTER_KITS_FILE, error);

  std::set<std::string, std::less<>> models;
  std::string error;
  // With false as the third argument the parser throws nothing and returns a discarded value on
  // bad syntax, so the catalogue's fault is not reported a second time under the kits.
  const std::optional<Json> catalogue = Json::parse(catalogueText, nullptr, false);
  const auto monsters =
      catalogue && !catalogue->is_discarded() ? ReadMonstersData(*catalogue, error) : std::nullopt;
  if (!monsters) return;  // the catalogue's own check says why
  for (const MonsterInfo& m : *monsters) models.insert(m.model);
  // The check goes one way: a kit needs a monster with its model, but a monster without a kit is
  // not reported here.
  for (std::size_t i = 0; i < kits.kits.size(); ++i)
    if (!models.contains(kits.kits[i].model))
      check.Error(MONSTER_KITS_FILE, "the kit of \"" + kits.kits[i].model +
                                         "\" is for a model no monster of the catalogue has");
}

Report ValidateFolder(const std::filesystem::path& assets) {
  auto catalogue = ReadFile(assets / CATALOGUE_FILE);
  auto ingradients = ReadFile(assets / INGRADIENTS_FILE);
  auto kits = ReadFile(assets / MONSTER_KITS_FILE);
  // Validate needs both texts, so if either is missing only the unreadable files are named, each
  // with its own error, and the kits are not looked at.
  if (!catalogue || !ingradients) {
    Report report;
    if (!catalogue)
      report.errors.push_back(std::string(CATALOGUE_FILE) + ": cannot be read from " +
                              assets.string());
    if (!ingradients)
      report.errors.push_back(std::string(INGRADIENTS_FILE) + ": cannot be read from " +
                              assets.string());
    // The scene files are checked on this path too, as they need only the folder and the report.
    ValidateSceneFiles(assets, report);
    return report;
  }
  Report report = Validate(*catalogue, *ingradients);
  // The kits come after Validate because their check appends to the report it returns.
  if (kits)
    ValidateMonsterKits(*kits, *catalogue, report);
  else
    report.errors.push_back(std::string(MONSTER_KITS_FILE) + ": cannot be read from " +
                            assets.string());
  ValidateSceneFiles(assets, report);
  return report;
}

}  // namespace content
