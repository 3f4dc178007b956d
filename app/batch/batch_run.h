#pragma once
// The rows of a table made into movies on several threads, each row as make makes it.

#include "app/batch/batch_report.h"
#include "app/batch/row_options.h"
#include "app/batch/shard.h"
#include "app/batch/table.h"

#include <optional>
#include <ostream>
#include <string>

namespace vq::batch {

struct BatchSettings {
  OptionValues common;  // make's options from the command line, for every row
  unsigned jobs = 1;    // rows made at once
  std::string manifestPath;
  bool resume = false;  // rows the manifest records as written, and still are, are skipped
  Shard shard;
  std::optional<int64_t> rows;  // the rows the shard takes, where counted first
};

/// Makes every row of table that the shard takes, reading rows as threads are free for them;
/// tells on err (a terminal where terminal says so). A row that fails writes nothing and the
/// others go on. A table that turns out unusable on the way (a malformed line, an unknown
/// column) throws TableError or UsageError once the rows begun are finished.
BatchCounts RunBatch(TableReader& table, const BatchSettings& settings, std::ostream& err,
                     bool terminal);

}  // namespace vq::batch
