#pragma once
// CSV tables (RFC 4180) in UTF-8: a header row naming the columns, then one row per line;
// a byte-order mark, CR LF line ends, and quoted fields with commas, line breaks and doubled
// quotes.

#include "app/batch/table.h"

#include <istream>
#include <string>
#include <vector>

namespace vq::batch {

class CsvReader : public TableReader {
 public:
  /// Reads the header; a table without one, or with a column twice, throws TableError.
  explicit CsvReader(std::istream& in);
  const std::vector<std::string>& Columns() const { return columns_; }
  /// Blank lines are passed over; a row whose field count is not the header's throws.
  std::optional<TableRow> Next() override;

 private:
  int Get();
  int Peek();
  /// The fields of the next record; false at the end of the table.
  bool ReadRecord(std::vector<std::string>& fields);

  std::streambuf& in_;
  std::string pending_;  // bytes read ahead and given back
  int64_t line_ = 1;
  int64_t rows_ = 0;
  std::vector<std::string> columns_;
};

}  // namespace vq::batch
