#include "level_table.h"

#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

using Json = nlohmann::json;

// Reads one member into `out` when present; false (with the error) when it has the wrong kind.
template <class T>
bool Member(const Json& record, const char* name, T& out, const std::string& where,
            std::string& error) {
  auto it = record.find(name);
  if (it == record.end()) return true;
  try {
    out = it->get<T>();
    return true;
  } catch (const Json::exception&) {
    error = where + ": \"" + name + "\" has the wrong kind of value " + it->dump();
    return false;
  }
}

}  // namespace

std::optional<std::vector<LevelSpec>> ReadLevelTable(std::string_view text, std::string& error) {
  const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
  auto list = document.is_object() ? document.find("levels") : document.end();
  if (document.is_discarded() || list == document.end() || !list->is_array()) {
    error = "needs an object with the array \"levels\"";
    return std::nullopt;
  }
  std::vector<LevelSpec> specs;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& record = (*list)[i];
    const std::string where = "levels[" + std::to_string(i) + "]";
    if (!record.is_object()) {
      error = where + " must be an object";
      return std::nullopt;
    }
    LevelSpec spec;
    std::vector<float> block{spec.block.x, spec.block.y};
    const bool ok = Member(record, "level", spec.level, where, error) &&
                    Member(record, "seed", spec.seed, where, error) &&
                    Member(record, "columns", spec.columns, where, error) &&
                    Member(record, "rows", spec.rows, where, error) &&
                    Member(record, "block", block, where, error) &&
                    Member(record, "street", spec.street, where, error) &&
                    Member(record, "open", spec.open, where, error) &&
                    Member(record, "tall", spec.tall, where, error) &&
                    Member(record, "props", spec.props, where, error) &&
                    Member(record, "cars", spec.cars, where, error) &&
                    Member(record, "crowds", spec.crowds, where, error) &&
                    Member(record, "stickmen", spec.stickmen, where, error) &&
                    Member(record, "goldSpawns", spec.goldSpawns, where, error) &&
                    Member(record, "goldStickmens", spec.goldStickmens, where, error) &&
                    Member(record, "boosters", spec.boosters, where, error) &&
                    Member(record, "swatPerWave", spec.swatPerWave, where, error);
    if (!ok) return std::nullopt;
    if (block.size() != 2) {
      error = where + ": \"block\" must be two numbers";
      return std::nullopt;
    }
    spec.block = {block[0], block[1]};
    if (spec.columns < 1 || spec.rows < 1 || spec.crowds < 0 || spec.stickmen < spec.crowds ||
        spec.goldStickmens > spec.goldSpawns) {
      error = where +
              ": a grid of at least one block, at least one stickman a crowd, and no "
              "more gold stickmen than gold spawn points";
      return std::nullopt;
    }
    specs.push_back(spec);
  }
  return specs;
}

}  // namespace levelgen
