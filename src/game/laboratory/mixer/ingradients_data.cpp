/*
 * Turns the authored JSON ingredient set into records. Load fetches the document and hands it to
 * Read, which goes through the entries in order and fills each record with ReadMember. The first
 * fault ends the reading with a message and no partial list is returned; Load logs the message and
 * gives an empty list.
 */
#include "game/laboratory/mixer/ingradients_data.h"

#include <cstdint>
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "engine/resources/json_resources.h"

namespace Labaratory::MainComputer {

namespace {

using Json = nlohmann::ordered_json;

// Reads one optional member into `out`; false (with `error` set) when it has the wrong type or,
// for a number, lies outside 0 to the largest int (a price or a level is never negative).
template <class T>
bool ReadMember(const Json& entry, const char* member, const std::string& where, T& out,
                std::string& error) {
  auto it = entry.find(member);
  // An absent member is no error: out is left alone, so the record's default stands.
  if (it == entry.end()) return true;
  // The type is checked before get, which would throw on a mismatch such as a string for an int.
  // In parsed JSON -1 and 12.0 fail as not unsigned, and 3000000000 fails on the range.
  bool ok = false;
  if constexpr (std::is_same_v<T, bool>) {
    ok = it->is_boolean();
  } else if constexpr (std::is_same_v<T, int>) {
    // Unsigned first: get<int> of a larger number would silently keep only its low bits.
    ok = it->is_number_unsigned() &&
         it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  } else {
    ok = it->is_string();
  }
  if (!ok) {
    // The replace handler lets a value with invalid UTF-8 be quoted in the message; the default
    // handler would throw.
    error = where + ": " + member +
            (std::is_same_v<T, bool>  ? " must be true or false"
             : std::is_same_v<T, int> ? " must be a whole number from 0 to 2147483647, not " +
                                            it->dump(-1, ' ', false, Json::error_handler_t::replace)
                                      : " must be a string");
    return false;
  }
  out = it->get<T>();
  return true;
}

}  // namespace

std::optional<std::vector<IngradientRecord>> IngradientsData::Read(const Json& document,
                                                                   std::string& error) {
  error.clear();
  auto list = document.is_object() ? document.find("_ingradients") : document.end();
  // The order of the tests matters: the iterator may be dereferenced only once it is known not to
  // be the end.
  if (!document.is_object() || list == document.end() || !list->is_array()) {
    error = "the ingredient set has no array \"_ingradients\"";
    return std::nullopt;
  }
  std::vector<IngradientRecord> records;
  std::map<std::string, std::size_t, std::less<>> seen;  // identifier → its entry
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    std::string where = "_ingradients[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      error = where + " must be an object";
      return std::nullopt;
    }
    IngradientRecord record;
    // An entry without _id keeps the default "ingradient", which passes the empty check, so two
    // such entries clash as duplicates.
    if (!ReadMember(entry, "_id", where, record.id, error)) return std::nullopt;
    if (record.id.empty()) {
      error = where + ": _id must not be empty";
      return std::nullopt;
    }
    where += " \"" + record.id + "\"";
    if (!ReadMember(entry, "_dontShowOpenAnim", where, record.dontShowOpenAnim, error) ||
        !ReadMember(entry, "_price", where, record.price, error) ||
        !ReadMember(entry, "_isBuyItem", where, record.isBuyItem, error) ||
        !ReadMember(entry, "_isLocked", where, record.isLocked, error) ||
        !ReadMember(entry, "_levelForOpen", where, record.levelForOpen, error))
      return std::nullopt;
    // emplace leaves an existing key alone and returns its entry: if entries 0 and 3 share an
    // identifier, the error at 3 names 0. It copies the identifier, so the record can still be
    // moved below.
    if (auto [earlier, added] = seen.emplace(record.id, i); !added) {
      error = where + ": _id already used by _ingradients[" + std::to_string(earlier->second) + "]";
      return std::nullopt;
    }
    records.push_back(std::move(record));
  }
  return records;
}

std::vector<IngradientRecord> IngradientsData::Load(const engine::Resources& resources) {
  std::optional<Json> document = engine::LoadJson(resources, RESOURCE_NAME);
  if (!document) {
    engine::Log::Error(
        engine::Log::Cat("IngradientsData: \"", RESOURCE_NAME,
                         "\" could not be loaded; the laboratory has no ingredients"));
    return {};
  }
  std::string error;
  std::optional<std::vector<IngradientRecord>> records = Read(*document, error);
  if (!records) {
    engine::Log::Error(engine::Log::Cat("IngradientsData: \"", RESOURCE_NAME, "\" is malformed (",
                                        error, "); the laboratory has no ingredients"));
    return {};
  }
  // Moves the list out of the optional instead of copying it.
  return std::move(*records);
}

}  // namespace Labaratory::MainComputer
