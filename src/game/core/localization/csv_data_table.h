#pragma once
// A comma-separated table held in memory: a header row, then rows that each have exactly as many
// cells as the header. Empty lines between rows are skipped.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Localization::Utils {

class CSVDataTable {
 public:
  // Replace the table's contents. Throw CsvError on a row whose cell count differs from the
  // header's ("Row on line <n> contains different amount of collumns than header (<row> vs
  // <header>", n counting the header as line 1) or on a stream that cannot be read ("IO error:
  // ..."); the table is left as it was then. Text without any row gives an empty header.
  void ReadFromTextAsset(std::string_view text);
  void ReadFromStream(std::istream& stream);

  // The cells of row `index` (0 is the first row after the header); std::out_of_range outside
  // 0 ... RowCount() - 1.
  const std::vector<std::string>& GetRow(std::size_t index) const;
  std::size_t RowCount() const { return _allText.size(); }
  const std::vector<std::string>& Header() const { return _header; }

 private:
  std::vector<std::string> _header;
  std::vector<std::vector<std::string>> _allText;
};

}  // namespace Core::Localization::Utils
