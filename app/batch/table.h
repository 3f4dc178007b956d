#pragma once
// A table of rows, one movie each: what the CSV and JSON Lines readers hand out.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vq::batch {

/// One row of a table: its cells by column, in the table's order.
struct TableRow {
  int64_t number = 0;                                      // from 1, the first data row
  int64_t line = 0;                                        // the table's line the row starts on
  std::vector<std::pair<std::string, std::string>> cells;  // column, value
};

/// The table cannot be read on: a malformed line, no header, a duplicate column.
class TableError : public std::runtime_error {
 public:
  TableError(int64_t line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
  explicit TableError(const std::string& what) : std::runtime_error(what) {}
};

/// Reads a table row by row, as the rows are needed.
class TableReader {
 public:
  virtual ~TableReader() = default;
  /// The next row, or none at the table's end. A malformed row throws TableError.
  virtual std::optional<TableRow> Next() = 0;
};

}  // namespace vq::batch
