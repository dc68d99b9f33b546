/*
 * Converts field values into wave descriptions. Each record is a list of fixed length read by
 * position, and the converters nest: a WaveInfo holds SubWaves, and each record starts with a
 * WaveType, given by name or number. A wrong length or an entry that fails to convert makes the
 * whole record fail.
 */
#include "game/tower_defence/wave_info.h"

#include <array>
#include <utility>

namespace TD {

namespace {

// Serves both directions; a type missing here is named "?" and is refused by name and by number.
constexpr std::array<std::pair<const char*, WaveType>, 4> kNames{
    {{"Swat_M4", WaveType::Swat_M4},
     {"Tank", WaveType::Tank},
     {"Launchers", WaveType::Launchers},
     {"Jeep", WaveType::Jeep}}};

// The list of a record with exactly `size` entries, or null.
const engine::FieldValue::List* Record(const engine::FieldValue& v, std::size_t size) {
  const engine::FieldValue::List* list = v.AsList();
  return list && list->size() == size ? list : nullptr;
}

}  // namespace

const char* WaveTypeName(WaveType type) {
  for (const auto& [name, value] : kNames)
    if (value == type) return name;
  return "?";
}

}  // namespace TD

namespace engine {

bool FieldConverter<TD::WaveType>::Set(const FieldValue& v, TD::WaveType& out) {
  if (const std::string* text = v.AsString()) {
    // The match is exact, case included, and a string never falls through to the number form
    // below.
    for (const auto& [name, value] : TD::kNames)
      if (*text == name) return out = value, true;
    return false;
  }
  int number = 0;
  if (!FieldConverter<int>::Set(v, number)) return false;
  // Compared with the table rather than cast, so a number outside the four types is refused.
  for (const auto& [name, value] : TD::kNames)
    if (static_cast<int>(value) == number) return out = value, true;
  return false;
}

bool FieldConverter<TD::WaveEnemie>::Set(const FieldValue& v, TD::WaveEnemie& out) {
  // Entries are converted in order and the first failure stops, leaving those before it already
  // written to out.
  const FieldValue::List* list = TD::Record(v, 2);
  return list && FieldConverter<TD::WaveType>::Set((*list)[0], out.type) &&
         FieldConverter<Handle<TD::Enemies::Enemy>>::Set((*list)[1], out.enemyTemplate);
}

bool FieldConverter<TD::SubWave>::Set(const FieldValue& v, TD::SubWave& out) {
  const FieldValue::List* list = TD::Record(v, 3);
  return list && FieldConverter<TD::WaveType>::Set((*list)[0], out.type) &&
         FieldConverter<int>::Set((*list)[1], out.delayForSpawn) &&
         FieldConverter<int>::Set((*list)[2], out.count);
}

bool FieldConverter<TD::WaveInfo>::Set(const FieldValue& v, TD::WaveInfo& out) {
  const FieldValue::List* list = TD::Record(v, 3);
  return list && FieldConverter<TD::WaveType>::Set((*list)[0], out.icon) &&
         FieldConverter<int>::Set((*list)[1], out.delayForStart) &&
         FieldConverter<std::vector<TD::SubWave>>::Set((*list)[2], out.subWaves);
}

}  // namespace engine
