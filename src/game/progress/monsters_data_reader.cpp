/*
 * Converts the parsed catalogue into MonsterInfo records, all or nothing: the first problem
 * discards the entries already read. Each entry's name is checked first, because it is required
 * and later messages quote it. An EntryReader then copies the optional fields over the defaults of
 * a fresh record. Once it has failed, its remaining reads do nothing, so one check at the end of
 * the entry is enough.
 */
#include "game/progress/monsters_data_reader.h"

#include <cmath>
#include <limits>
#include <map>

namespace {

using Json = nlohmann::ordered_json;

// Reads the members of one entry; the first problem found stays in `error`.
class EntryReader {
 public:
  // Holds references to the entry and to the caller's error text, so both must outlive the reader.
  // The text must be empty at the start, because any content counts as a failure.
  EntryReader(const Json& entry, std::string where, std::string& error)
      : entry_(entry), where_(std::move(where)), error_(error) {}

  bool Failed() const { return !error_.empty(); }

  // Null means either absent or not an object; only the second records an error. Callers pass the
  // null on as a parent, and the reads below then leave their defaults alone.
  const Json* Object(const char* member) {
    auto it = entry_.find(member);
    if (it == entry_.end()) return nullptr;
    if (!it->is_object()) Fail(member, "must be an object");
    return it->is_object() ? &*it : nullptr;
  }

  // In this and the following readers, `member` is the key looked up in `parent`, while `path` is
  // the dotted name used only in messages. `out` keeps its default when the member is absent or of
  // the wrong type.
  void Text(const Json* parent, const char* path, const char* member, std::string& out) {
    const Json* value = Member(parent, member);
    if (!value) return;
    if (value->is_string())
      out = value->get<std::string>();
    else
      Fail(path, "must be a string");
  }

  void Number(const Json* parent, const char* path, const char* member, float& out) {
    const Json* value = Member(parent, member);
    if (!value) return;
    if (!value->is_number()) return Fail(path, "must be a number");
    // A float cannot hold it: beyond its largest value (an infinity, to a plain conversion), or so
    // close to zero that it would read as zero.
    const double number = value->get<double>();
    // The range is tested first because casting a double beyond a float's range is undefined. The
    // negated comparison also rejects a NaN. For example, 1e39 is too large and 1e-60 would turn
    // into 0, while a written 0 passes.
    if (!(std::abs(number) <= std::numeric_limits<float>::max()) ||
        (number != 0 && static_cast<float>(number) == 0))
      return Fail(path, value->dump() + " is out of the range of a float");
    out = static_cast<float>(number);
  }

  void Flag(const Json* parent, const char* path, const char* member, bool& out) {
    const Json* value = Member(parent, member);
    if (!value) return;
    if (value->is_boolean())
      out = value->get<bool>();
    else
      Fail(path, "must be true or false");
  }

  // Appends to `out`, so the caller passes an empty list. The length is not checked here: a list
  // with fewer than two identifiers is accepted, and RecipeInfo treats it as a pair that never
  // matches.
  void Identifiers(const Json* parent, const char* path, const char* member,
                   std::vector<std::string>& out) {
    const Json* value = Member(parent, member);
    if (!value) return;
    if (!value->is_array()) return Fail(path, "must be an array of ingredient identifiers");
    for (const Json& id : *value) {
      if (!id.is_string()) return Fail(path, "must be an array of ingredient identifiers");
      out.push_back(id.get<std::string>());
    }
  }

  void Fail(const std::string& path, const std::string& problem) {
    // Later problems do not overwrite the first one.
    if (error_.empty()) error_ = where_ + ": " + path + " " + problem;
  }

 private:
  // Gathers the cases in which a read is skipped quietly: no parent object, an earlier failure, or
  // an absent member. An explicit JSON null is a present value, so it fails the caller's type
  // check.
  const Json* Member(const Json* parent, const char* member) const {
    if (!parent || Failed()) return nullptr;
    auto it = parent->find(member);
    return it == parent->end() ? nullptr : &*it;
  }

  const Json& entry_;
  std::string where_;
  std::string& error_;
};

}  // namespace

std::optional<std::vector<MonsterInfo>> ReadMonstersData(const Json& document, std::string& error) {
  // Text left from an earlier call would make each EntryReader count as failed from the start.
  error.clear();
  if (!document.is_object()) {
    error = "the catalogue must be an object with the member \"_monstres\"";
    return std::nullopt;
  }
  auto list = document.find("_monstres");
  if (list == document.end() || !list->is_array()) {
    error = "the catalogue has no array \"_monstres\"";
    return std::nullopt;
  }

  std::vector<MonsterInfo> monsters;
  monsters.reserve(list->size());
  // Each name keys its monster's save entries: two monsters of one name would share them.
  std::map<std::string, std::size_t, std::less<>> names;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    std::string where = "_monstres[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      error = where + " must be an object";
      return std::nullopt;
    }
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string()) {
      error = where + ": name must be a string";
      return std::nullopt;
    }
    MonsterInfo info;
    info.name = name->get<std::string>();
    where += " \"" + info.name + "\"";
    // A refused emplace leaves the first entry in place, so `earlier` gives the index of the
    // original user. If entries 0 and 4 share a name, the error is reported at entry 4 and points
    // back to 0.
    if (auto [earlier, added] = names.emplace(info.name, i); !added) {
      error = where + ": name already used by _monstres[" + std::to_string(earlier->second) + "]";
      return std::nullopt;
    }
    EntryReader read(entry, where, error);

    const Json* timings = read.Object("labaratoryAnimationInfo");
    read.Flag(timings, "labaratoryAnimationInfo.needBreakGlass", "needBreakGlass",
              info.labaratoryAnimationInfo.needBreakGlass);
    read.Number(timings, "labaratoryAnimationInfo.timeToBreakGlass", "timeToBreakGlass",
                info.labaratoryAnimationInfo.timeToBreakGlass);
    read.Number(timings, "labaratoryAnimationInfo.timeToLoadGame", "timeToLoadGame",
                info.labaratoryAnimationInfo.timeToLoadGame);

    const Json* recipes = read.Object("recipeInfo");
    read.Identifiers(recipes, "recipeInfo.recipe", "recipe", info.recipeInfo.recipe);
    read.Identifiers(recipes, "recipeInfo.secondRecipe", "secondRecipe",
                     info.recipeInfo.secondRecipe);

    const Json* upgrades = read.Object("upgradesInfo");
    read.Number(upgrades, "upgradesInfo.baseSize", "baseSize", info.upgradesInfo.baseSize);
    read.Number(upgrades, "upgradesInfo.baseSpeed", "baseSpeed", info.upgradesInfo.baseSpeed);
    read.Number(upgrades, "upgradesInfo.baseLuckyValue", "baseLuckyValue",
                info.upgradesInfo.baseLuckyValue);
    read.Text(upgrades, "upgradesInfo.cardImage", "cardImage", info.upgradesInfo.cardImage);

    // The model sits directly in the entry, so the entry itself is the parent.
    read.Text(&entry, "model", "model", info.model);
    if (read.Failed()) return std::nullopt;
    monsters.push_back(std::move(info));
  }
  return monsters;
}
