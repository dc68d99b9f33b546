/*
 * Turns a byte stream into rows in three layers: the constructor settles the encoding, ReadLine
 * cuts lines, and ReadRow cuts a line into cells. _currLine and _currPos are the shared cursor:
 * each cell reader starts at _currPos and leaves it on the separator or at the line's end, which
 * ReadRow relies on to go on or stop. A quoted cell may call ReadLine itself and replace _currLine
 * in the middle of a row.
 */
#include "game/core/localization/csv_file_reader.h"

#include <cstdint>
#include <iterator>

#include "game/core/localization/localization_error.h"

namespace Core::Localization::Utils {

namespace {

// U+00E9 takes the two-byte branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give
// 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 code units to UTF-8; a broken surrogate or a trailing odd byte becomes U+FFFD.
std::string Utf16ToUtf8(const std::string& bytes, bool bigEndian) {
  constexpr std::uint32_t kReplacement = 0xFFFD;
  auto unitAt = [&](std::size_t i) -> std::uint32_t {
    auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return (static_cast<std::uint32_t>(hi) << 8) | lo;
  };
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    std::uint32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 3 < bytes.size()) {
        std::uint32_t low = unitAt(i + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of 2 skips
          // the low half already used.
          AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
          i += 2;
          continue;
        }
      }
      AppendUtf8(out, kReplacement);
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  if (i < bytes.size()) AppendUtf8(out, kReplacement);
  return out;
}

}  // namespace

CsvFileReader::CsvFileReader(std::istream& stream, EmptyLineBehavior emptyLineBehavior)
    : _stream(&stream), _emptyLineBehavior(emptyLineBehavior) {
  std::streambuf* buf = stream.rdbuf();
  if (!buf) return;
  // Peeks at the buffer directly; bytes that turn out not to form a whole mark are put back one by
  // one, so EF BB 41 is read as three bytes of text.
  const int first = buf->sgetc();
  if (first == 0xEF) {
    buf->sbumpc();
    if (buf->sgetc() == 0xBB) {
      buf->sbumpc();
      if (buf->sgetc() == 0xBF) {
        buf->sbumpc();
        return;
      }
      buf->sungetc();
    }
    buf->sungetc();
  } else if (first == 0xFF || first == 0xFE) {
    buf->sbumpc();
    const int second = buf->sgetc();
    if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
      buf->sbumpc();
      std::string rest((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
      // _stream still points at the original here; after the switch below this check would look at
      // the decoded copy.
      CheckStream();
      _decoded = std::make_unique<std::istringstream>(Utf16ToUtf8(rest, first == 0xFE));
      _stream = _decoded.get();
      return;
    }
    buf->sungetc();
  }
}

void CsvFileReader::CheckStream() const {
  if (_stream->bad()) throw CsvError("IO error: the stream could not be read");
}

std::optional<std::string> CsvFileReader::ReadLine() {
  std::streambuf* buf = _stream->rdbuf();
  if (!buf) {
    _stream->setstate(std::ios_base::badbit);
    CheckStream();
  }
  std::string line;
  // Separates an unterminated last line from the end of the stream: "a\n" gives one line and then
  // nullopt, while "a" alone is still returned, with _lineEnd empty.
  bool any = false;
  _lineEnd = {};
  try {
    for (;;) {
      const int c = buf->sbumpc();
      if (c == std::char_traits<char>::eof()) break;
      any = true;
      if (c == '\n') {
        _lineEnd = "\n";
        return line;
      }
      if (c == '\r') {
        _lineEnd = "\r";
        if (buf->sgetc() == '\n') {
          buf->sbumpc();
          _lineEnd = "\r\n";
        }
        return line;
      }
      line += static_cast<char>(c);
    }
  } catch (const std::exception& e) {
    _stream->setstate(std::ios_base::badbit);
    throw CsvError(std::string("IO error: ") + e.what());
  }
  if (!any) {
    _stream->setstate(std::ios_base::eofbit);
    return std::nullopt;
  }
  return line;
}

bool CsvFileReader::ReadAll(std::vector<std::vector<std::string>>& dataGrid) {
  // push_back copies row, so ReadRow can reuse its strings on the next turn.
  std::vector<std::string> row;
  while (ReadRow(row)) dataGrid.push_back(row);
  return true;
}

bool CsvFileReader::ReadRow(std::vector<std::string>& columns) {
  for (;;) {
    std::optional<std::string> line = ReadLine();
    if (!line) return false;
    _currLine = std::move(*line);
    _currPos = 0;
    if (!_currLine.empty()) break;
    switch (_emptyLineBehavior) {
      case EmptyLineBehavior::NO_COLUMNS:
        columns.clear();
        return true;
      case EmptyLineBehavior::IGNORE:
        continue;
      case EmptyLineBehavior::END_OF_FILE:
        return false;
      // Leaves only the switch; the cell loop then reads one empty cell from the empty line.
      case EmptyLineBehavior::EMPTY_COLUMN:
        break;
    }
    break;
  }

  std::size_t count = 0;
  for (;;) {
    std::string cell = (_currPos < _currLine.size() && _currLine[_currPos] == QUOTE)
                           ? ReadQuotedColumn()
                           : ReadUnquotedColumn();
    if (count < columns.size())
      columns[count] = std::move(cell);
    else
      columns.push_back(std::move(cell));
    ++count;
    // For "a," the position after the comma is the line's end, yet the loop runs once more and
    // adds an empty second cell.
    if (_currPos >= _currLine.size()) break;
    ++_currPos;  // the separator
  }
  columns.resize(count);
  return true;
}

std::string CsvFileReader::ReadQuotedColumn() {
  ++_currPos;  // the opening quote
  std::string cell;
  for (;;) {
    if (_currPos >= _currLine.size()) {
      // The cell goes on in the next line, with the line break as written; at the end of the
      // stream it simply ends.
      const std::string_view lineEnd = _lineEnd;
      // ReadLine overwrites _lineEnd, so the ending of the line just finished had to be copied
      // first. Blank lines inside quotes are kept, whatever _emptyLineBehavior says.
      std::optional<std::string> next = ReadLine();
      if (!next) break;
      cell += lineEnd;
      _currLine = std::move(*next);
      _currPos = 0;
      continue;
    }
    const char c = _currLine[_currPos];
    if (c == QUOTE) {
      // Must be tested before the closing quote: a""b inside the quotes gives a"b.
      if (_currPos + 1 < _currLine.size() && _currLine[_currPos + 1] == QUOTE) {
        cell += QUOTE;
        _currPos += 2;
        continue;
      }
      ++_currPos;  // the closing quote
      break;
    }
    cell += c;
    ++_currPos;
  }
  // Whatever follows the closing quote, up to the separator, belongs to the cell.
  if (_currPos < _currLine.size()) cell += ReadUnquotedColumn();
  return cell;
}

// Quotes found here are plain text. Called after a closing quote, it returns the tail: "ab"cd,e
// gives abcd, and nothing is added when the separator comes at once.
std::string CsvFileReader::ReadUnquotedColumn() {
  const std::size_t start = _currPos;
  std::size_t end = _currLine.find(SEPARATOR, start);
  if (end == std::string::npos) end = _currLine.size();
  _currPos = end;
  return _currLine.substr(start, end - start);
}

}  // namespace Core::Localization::Utils
