#pragma once
// Reads comma-separated rows from a text stream. Cells that start with a double quote may hold
// commas, doubled double quotes (read as one) and line breaks (kept as written: "\n", "\r\n" or
// "\r"); any other cell runs to the next comma unchanged. The stream is UTF-8 unless it starts with
// a UTF-16 byte-order mark; a UTF-8 byte-order mark is skipped.

#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Localization::Utils {

// What a line with no characters at all stands for.
enum class EmptyLineBehavior {
  NO_COLUMNS = 0,    // a row without cells
  EMPTY_COLUMN = 1,  // a row of one empty cell
  IGNORE = 2,        // nothing: the next line is read
  END_OF_FILE = 3,   // the end of the rows
};

class CsvFileReader {
 public:
  static constexpr char SEPARATOR = ',';
  static constexpr char QUOTE = '"';

  // The stream must outlive the reader.
  explicit CsvFileReader(std::istream& stream,
                         EmptyLineBehavior emptyLineBehavior = EmptyLineBehavior::NO_COLUMNS);

  // Appends every remaining row to dataGrid as a new list of cells.
  bool ReadAll(std::vector<std::vector<std::string>>& dataGrid);
  // Reads the next row into columns, overwriting it from the front and dropping extra old
  // entries. False at the end of the stream.
  bool ReadRow(std::vector<std::string>& columns);

 private:
  // The next line without its terminator ("\n", "\r\n" or "\r"); nullopt at the end.
  std::optional<std::string> ReadLine();
  std::string ReadQuotedColumn();
  std::string ReadUnquotedColumn();
  void CheckStream() const;

  std::istream* _stream;
  std::unique_ptr<std::istringstream> _decoded;  // UTF-16 input, converted to UTF-8
  std::string _currLine;
  std::string_view _lineEnd;  // how the line last read ended; empty at the end of the stream
  std::size_t _currPos = 0;
  EmptyLineBehavior _emptyLineBehavior;
};

}  // namespace Core::Localization::Utils
