#pragma once
// JSON Lines tables: one object per line, its keys the columns and its values strings,
// numbers or booleans (null: no value).

#include "app/batch/table.h"

#include <istream>

namespace vq::batch {

class JsonLinesReader : public TableReader {
 public:
  explicit JsonLinesReader(std::istream& in) : in_(in) {}
  /// Blank lines are passed over; a line that is not such an object throws TableError.
  std::optional<TableRow> Next() override;

 private:
  std::istream& in_;
  int64_t line_ = 0;
  int64_t rows_ = 0;
};

}  // namespace vq::batch
