/*
 * Parses a whole table into local rows, checks them, and only then moves them into the members, so
 * an exception on the way leaves the previous contents in place. Text and stream input share this
 * one path, and GetRow serves the result by index.
 */
#include "game/core/localization/csv_data_table.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/core/localization/csv_file_reader.h"
#include "game/core/localization/localization_error.h"

namespace Core::Localization::Utils {

void CSVDataTable::ReadFromTextAsset(std::string_view text) {
  std::istringstream stream{std::string(text)};
  ReadFromStream(stream);
}

void CSVDataTable::ReadFromStream(std::istream& stream) {
  std::vector<std::vector<std::string>> rows;
  // With the reader's default, NO_COLUMNS, a blank line would give a row of no cells and fail the
  // count check below.
  CsvFileReader reader(stream, EmptyLineBehavior::IGNORE);
  reader.ReadAll(rows);
  if (stream.bad()) throw CsvError("IO error: the stream could not be read");

  std::vector<std::string> header;
  if (!rows.empty()) {
    header = std::move(rows.front());
    rows.erase(rows.begin());
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].size() != header.size()) {
      // The line number counts the header as line 1 and each row as one line.
      throw CsvError(engine::Log::Cat("Row on line ", i + 2,
                                      " contains different amount of collumns than header (",
                                      rows[i].size(), " vs ", header.size()));
    }
  }
  _header = std::move(header);
  _allText = std::move(rows);
}

const std::vector<std::string>& CSVDataTable::GetRow(std::size_t index) const {
  if (index >= _allText.size())
    throw std::out_of_range(engine::Log::Cat("CSVDataTable: no row ", index, " (the table has ",
                                             _allText.size(), " rows)"));
  return _allText[index];
}

}  // namespace Core::Localization::Utils
