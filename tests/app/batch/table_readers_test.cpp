/*
 * Runs the CSV reader and the JSON-lines reader through the same table cases. Each reader is built
 * on an input stream, and its Next returns numbered rows of (column, value) pairs until it returns
 * nothing. A TableError ends reading with a message that names the line. ReadAll keeps the rows
 * read before any error, so each case checks both how far reading got and the exact message.
 */
#include "app/batch/csv_reader.h"
#include "app/batch/json_lines_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vq::batch {
namespace {

using Rows = std::vector<std::vector<std::pair<std::string, std::string>>>;

/// Every row of a table, or the reader's error.
template <typename Reader>
std::pair<Rows, std::string> ReadAll(const std::string& bytes) {
  // The bytes are read from memory, so every case is exact and needs no file.
  std::istringstream in(bytes);
  Rows rows;
  try {
    // The reader is built inside the try so that a TableError raised while it is being built is
    // caught and returned in the same way.
    Reader reader(in);
    int64_t number = 0;
    while (const auto row = reader.Next()) {
      // Row numbers count only data rows from 1, so blank lines and multi-line quoted fields do
      // not add to them.
      EXPECT_EQ(row->number, ++number);
      rows.push_back(row->cells);
    }
  } catch (const TableError& error) {
    // The rows read before the failure are returned together with its message.
    return {rows, error.what()};
  }
  return {rows, ""};
}

// One table case: its raw bytes, the rows expected up to any error, and the expected message.
struct TableCase {
  const char* name;
  std::string bytes;
  Rows rows;          // as far as they are read
  const char* error;  // "" for none
};

void PrintTo(const TableCase& table, std::ostream* out) { *out << table.name; }

class CsvReaderTest : public testing::TestWithParam<TableCase> {};

TEST_P(CsvReaderTest, ReadsRowsOrNamesTheLine) {
  const auto [rows, error] = ReadAll<CsvReader>(GetParam().bytes);
  EXPECT_EQ(rows, GetParam().rows);
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CsvReaderTest,
    testing::ValuesIn(std::vector<TableCase>{
        {"ByteOrderMarkAndCrLf",
         "\xEF\xBB\xBFtext,seed\r\nHi,1\r\nYo,2\r\n",
         {{{"text", "Hi"}, {"seed", "1"}}, {{"text", "Yo"}, {"seed", "2"}}},
         ""},
        {"QuotedLineBreakCommaAndQuotes",
         "text,o\n\"Happy\r\nBirthday, \"\"Ann\"\"\",a.swf\nx,b.swf",
         {{{"text", "Happy\r\nBirthday, \"Ann\""}, {"o", "a.swf"}},
          {{"text", "x"}, {"o", "b.swf"}}},
         ""},
        {"EmptyFieldsAndBlankLines",
         "\ntext,seed,o\n\n,,\n\"\",3,\n",
         {{{"text", ""}, {"seed", ""}, {"o", ""}}, {{"text", ""}, {"seed", "3"}, {"o", ""}}},
         ""},
        {"QuoteInsideAFieldNamesItsLine",
         "text\nfine\n\"line\nbreak\"\nsay \"hi\"\n",
         {{{"text", "fine"}}, {{"text", "line\nbreak"}}},
         "line 5: a quote inside a field that does not start with one; quote the whole field "
         "and double the quotes inside it"},
        {"TextAfterTheClosingQuote",
         "text\n\"a\"b\n",
         {},
         "line 2: text after the closing quote of a quoted field"},
        {"QuoteNeverClosedNamesWhereItOpened",
         "text\nok\n\"open\nstill\n",
         {{{"text", "ok"}}},
         "line 3: a quoted field is never closed"},
        {"FewerFieldsThanTheHeader",
         "text,seed\na,1\nb\n",
         {{{"text", "a"}, {"seed", "1"}}},
         "line 3: 1 field, but the header has 2"},
        {"DuplicateColumn",
         "text,seed,text\n",
         {},
         "line 1: the column \"text\" is named twice in the header"},
        {"NoHeader", "\n\n", {}, "the table has no header row naming its columns"},
    }),
    [](const testing::TestParamInfo<TableCase>& info) { return info.param.name; });

class JsonLinesReaderTest : public testing::TestWithParam<TableCase> {};

TEST_P(JsonLinesReaderTest, ReadsRowsOrNamesTheLine) {
  const auto [rows, error] = ReadAll<JsonLinesReader>(GetParam().bytes);
  EXPECT_EQ(rows, GetParam().rows);
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, JsonLinesReaderTest,
    testing::ValuesIn(std::vector<TableCase>{
        {"ValuesOfEachType",
         "\xEF\xBB\xBF{\"text\": \"Hé\\n\\\"x\\\"\", \"seed\": 7, \"scale\": 1.50, \"bold\": true, "
         "\"italic\": false, \"color\": null}\r\n\n{\"size\": 1e2}\n",
         {{{"text", "Hé\n\"x\""},
           {"seed", "7"},
           {"scale", "1.50"},
           {"bold", "true"},
           {"italic", "false"},
           {"color", ""}},
          {{"size", "1e2"}}},
         ""},
        {"BadLineNamesItsLine",
         "{\"text\": \"a\"}\n\n{\"text\": \"b\"\n",
         {{{"text", "a"}}},
         "line 3: not JSON: Missing a comma or '}' after an object member. (at character 13)"},
        {"NestedValue",
         "{\"text\": [\"a\"]}\n",
         {},
         "line 1: the value of \"text\" is an object or a list; a value is a string, a number or "
         "a boolean"},
        {"NotAnObject", "\"text\"\n", {}, "line 1: a line of the table is one JSON object"},
        {"KeyTwice", "{\"seed\": 1, \"seed\": 2}\n", {}, "line 1: the key \"seed\" is given twice"},
    }),
    [](const testing::TestParamInfo<TableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vq::batch
