/*
 * Feeds short CSV texts to the file reader and the data table and compares the rows, headers and
 * error messages that come out. The reader cases run mostly through ReadAll, which wraps the text
 * in a string stream; one calls ReadRow directly to watch the end of the input. In the table cases
 * the first line becomes the header, later rows must be as wide as it, and failures arrive as
 * CsvError.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/localization/csv_data_table.h"
#include "game/core/localization/csv_file_reader.h"
#include "game/core/localization/localization_error.h"

namespace {

using Core::Localization::Utils::CSVDataTable;
using Core::Localization::Utils::CsvError;
using Core::Localization::Utils::CsvFileReader;
using Core::Localization::Utils::EmptyLineBehavior;
using Rows = std::vector<std::vector<std::string>>;

// A failed read is recorded by EXPECT_TRUE and the rows are still returned, so the caller's
// comparison also shows how far the reader got.
Rows ReadAll(const std::string& text, EmptyLineBehavior behavior = EmptyLineBehavior::IGNORE) {
  std::istringstream stream(text);
  CsvFileReader reader(stream, behavior);
  Rows rows;
  EXPECT_TRUE(reader.ReadAll(rows));
  return rows;
}

// The text is a std::string because the UTF-16 cases hold zero bytes; those are built with an
// explicit length, since a plain literal would be cut at its first zero.
struct CsvCase {
  const char* name;
  std::string text;
  Rows rows;
};

TEST(CsvFileReaderTest, ReadsCellsAsTheTableIsWritten) {
  // The little-endian case is 10 bytes: two for the mark, then four two-byte units (a, comma,
  // 0x0414, newline). The reader hands cells out as UTF-8, so 0x0414 becomes the bytes D0 94.
  const std::vector<CsvCase> cases = {
      {"plain cells", "a,b,c\n", {{"a", "b", "c"}}},
      {"doubled quotes", R"(x,"He said ""hi""")", {{"x", R"(He said "hi")"}}},
      {"comma inside quotes", R"(a,"b,c",d)", {{"a", "b,c", "d"}}},
      {"quoted cell over two lines",
       "k,\"first\nsecond\",z\nnext,row,here",
       {{"k", "first\nsecond", "z"}, {"next", "row", "here"}}},
      {"quoted cell with an empty line inside", "k,\"a\n\nb\"", {{"k", "a\n\nb"}}},
      {"trailing comma", "a,b,", {{"a", "b", ""}}},
      {"empty lines between rows", "a,b\n\n\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"no trimming", " a , b ", {{" a ", " b "}}},
      {"text after the closing quote", R"("ab"cd,e)", {{"abcd", "e"}}},
      {"quote inside an unquoted cell", R"(a"b,c)", {{R"(a"b)", "c"}}},
      {"windows line ends", "a,b\r\nc,\"d\r\ne\"\r\n", {{"a", "b"}, {"c", "d\r\ne"}}},
      {"line breaks inside quotes kept as written",
       "k,\"a\rb\nc\r\n\r\nd\"\rnext",
       {{"k", "a\rb\nc\r\n\r\nd"}, {"next"}}},
      {"unterminated quote ends with the stream", "a,\"bc\nd", {{"a", "bc\nd"}}},
      {"utf-8 byte-order mark", "\xEF\xBB\xBFkey,\xD0\x94\xD0\xB0", {{"key", "\xD0\x94\xD0\xB0"}}},
      {"utf-16 little-endian",
       std::string("\xFF\xFE"
                   "a\0,\0\x14\x04\n\0",
                   10),
       {{"a", "\xD0\x94"}}},
      {"utf-16 big-endian", std::string("\xFE\xFF\0a\0,\x04\x14", 8), {{"a", "\xD0\x94"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.text), c.rows) << c.name;
}

// The newline after b ends its row and opens no further one, so NO_COLUMNS gives three rows, not
// four.
TEST(CsvFileReaderTest, EmptyLinesFollowTheChosenBehaviour) {
  const std::string text = "a\n\nb\n";
  EXPECT_EQ(ReadAll(text, EmptyLineBehavior::IGNORE), (Rows{{"a"}, {"b"}}));
  EXPECT_EQ(ReadAll(text, EmptyLineBehavior::NO_COLUMNS), (Rows{{"a"}, {}, {"b"}}));
  EXPECT_EQ(ReadAll(text, EmptyLineBehavior::EMPTY_COLUMN), (Rows{{"a"}, {""}, {"b"}}));
  EXPECT_EQ(ReadAll(text, EmptyLineBehavior::END_OF_FILE), (Rows{{"a"}}));
}

TEST(CsvFileReaderTest, ReadRowOverwritesTheColumnsAndStopsAtTheEnd) {
  std::istringstream stream("a,b,c\nd\n");
  CsvFileReader reader(stream, EmptyLineBehavior::IGNORE);
  // Wider than both rows, so that a cell left over from an earlier row would show up in the
  // comparison.
  std::vector<std::string> columns{"old", "old", "old", "old"};
  ASSERT_TRUE(reader.ReadRow(columns));
  EXPECT_EQ(columns, (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_TRUE(reader.ReadRow(columns));
  EXPECT_EQ(columns, (std::vector<std::string>{"d"}));
  EXPECT_FALSE(reader.ReadRow(columns));
}

TEST(CSVDataTableTest, SplitsHeaderAndRows) {
  CSVDataTable table;
  table.ReadFromTextAsset("Key,English,Russian\nhello,Hello,\"Привет, мир\"\n\nbye,Bye,Пока\n");
  EXPECT_EQ(table.Header(), (std::vector<std::string>{"Key", "English", "Russian"}));
  ASSERT_EQ(table.RowCount(), 2u);
  EXPECT_EQ(table.GetRow(0), (std::vector<std::string>{"hello", "Hello", "Привет, мир"}));
  EXPECT_EQ(table.GetRow(1)[2], "Пока");
  // RowCount leaves out the header and the blank line, so the two rows are numbered 0 and 1.
  EXPECT_THROW(table.GetRow(2), std::out_of_range);
}

TEST(CSVDataTableTest, ARowOfAnotherWidthNamesItsLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Key,English\na,A\nb,B,extra\n",
       "Row on line 3 contains different amount of collumns than header (3 vs 2"},
      {"Key,English,Russian\nonly,one\n",
       "Row on line 2 contains different amount of collumns than header (2 vs 3"},
  };
  for (const auto& c : cases) {
    CSVDataTable table;
    // A good table goes in first, so that the checks after the failure can tell a kept table from
    // an emptied or half-replaced one.
    table.ReadFromTextAsset("Key,English\nkept,Kept\n");
    try {
      table.ReadFromTextAsset(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const CsvError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // A failed read leaves the table as it was.
    EXPECT_EQ(table.RowCount(), 1u);
    EXPECT_EQ(table.GetRow(0)[0], "kept");
  }
}

// A stream whose device fails after the first few characters.
class FailingBuffer : public std::streambuf {
 protected:
  // The first call hands out four characters, the next one throws. Standard stream reads turn such
  // an exception into badbit unless the exception mask asks for it back, yet the test wants its
  // text in the error.
  int_type underflow() override {
    if (served_) throw std::runtime_error("device unplugged");
    served_ = true;
    setg(text_, text_, text_ + 4);
    return traits_type::to_int_type(text_[0]);
  }

 private:
  // Four characters and the terminator; setg leaves the terminator out of the readable range.
  char text_[5] = "a,b,";
  bool served_ = false;
};

// The failure comes in the middle of a row, where it must not pass for the end of the file.
TEST(CSVDataTableTest, AStreamThatFailsIsAnIOError) {
  FailingBuffer buffer;
  std::istream stream(&buffer);
  CSVDataTable table;
  try {
    table.ReadFromStream(stream);
    ADD_FAILURE() << "no error";
  } catch (const CsvError& e) {
    EXPECT_EQ(std::string(e.what()), "IO error: device unplugged");
  }
}

}  // namespace
