/*
 * Turns the text of a level table into checked records. The text is parsed once, then each entry
 * of the "levels" array is laid over a record of defaults, one member at a time, and its limits
 * are tested after that. The first fault ends the whole read, so a caller gets either all the
 * records, in table order, or none. An empty array is no fault and gives an empty list.
 */
#include "level_table.h"

#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

using Json = nlohmann::json;

// Reads one member into `out` when present; false (with the error) when it has the wrong kind.
template <class T>
bool Member(const Json& entry, const char* name, T& out, const std::string& where,
            std::string& error) {
  auto it = entry.find(name);
  // An absent member counts as success, which leaves the default from LevelRecord in `out`. A null
  // is present, so it fails in get.
  if (it == entry.end()) return true;
  try {
    out = it->get<T>();
    return true;
  } catch (const Json::exception&) {
    error = where + ": \"" + name + "\" has the wrong kind of value " + it->dump();
    return false;
  }
}

}  // namespace

std::optional<std::vector<LevelRecord>> ReadLevelTable(std::string_view text, std::string& error) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // below.
  const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
  auto list = document.is_object() ? document.find("levels") : document.end();
  if (document.is_discarded() || list == document.end() || !list->is_array()) {
    error = "needs an object with the array \"levels\"";
    return std::nullopt;
  }
  std::vector<LevelRecord> records;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const std::string where = "levels[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      error = where + " must be an object";
      return std::nullopt;
    }
    LevelRecord record;
    // Starts with the default pair, so that a record without "block" still passes the size test
    // below.
    std::vector<float> block{record.block.x, record.block.y};
    // && stops at the first failure, so `error` keeps that member's message.
    const bool ok = Member(entry, "level", record.level, where, error) &&
                    Member(entry, "seed", record.seed, where, error) &&
                    Member(entry, "columns", record.columns, where, error) &&
                    Member(entry, "rows", record.rows, where, error) &&
                    Member(entry, "block", block, where, error) &&
                    Member(entry, "street", record.street, where, error) &&
                    Member(entry, "open", record.open, where, error) &&
                    Member(entry, "tall", record.tall, where, error) &&
                    Member(entry, "props", record.props, where, error) &&
                    Member(entry, "cars", record.cars, where, error) &&
                    Member(entry, "crowds", record.crowds, where, error) &&
                    Member(entry, "stickmen", record.stickmen, where, error) &&
                    Member(entry, "goldSpawns", record.goldSpawns, where, error) &&
                    Member(entry, "goldStickmens", record.goldStickmens, where, error) &&
                    Member(entry, "boosters", record.boosters, where, error) &&
                    Member(entry, "swatPerWave", record.swatPerWave, where, error);
    if (!ok) return std::nullopt;
    if (block.size() != 2) {
      error = where + ": \"block\" must be two numbers";
      return std::nullopt;
    }
    record.block = {block[0], block[1]};
    // Defaults are tested too: a record giving only "crowds": 40 fails, since its stickmen stay at
    // 36.
    if (record.columns < 1 || record.rows < 1 || record.crowds < 0 ||
        record.stickmen < record.crowds || record.goldStickmens > record.goldSpawns) {
      error = where +
              ": a grid of at least one block, at least one stickman a crowd, and no "
              "more gold stickmen than gold spawn points";
      return std::nullopt;
    }
    records.push_back(record);
  }
  return records;
}

}  // namespace levelgen
