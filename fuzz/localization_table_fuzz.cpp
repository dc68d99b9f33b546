// The localization table's text. A table reads or is refused with the reader's own error, never
// another fault, and what reads has as many cells in each row as in its header.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/localization/csv_data_table.h"
#include "game/core/localization/localization_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Core::Localization::Utils::CSVDataTable;
  CSVDataTable table;
  try {
    table.ReadFromTextAsset(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Core::Localization::Utils::CsvError&) {
    return 0;
  }
  for (std::size_t r = 0; r < table.RowCount(); ++r)
    if (table.GetRow(r).size() != table.Header().size()) std::abort();
  return 0;
}
