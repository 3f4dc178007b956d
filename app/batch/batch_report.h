#pragma once
// What a batch tells as its rows finish: each row's line in the manifest, its failure and
// warnings on standard error as "row N: ...", and on a terminal a progress line.

#include "app/batch/manifest.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

namespace vq::batch {

/// The rows of a batch by what became of them.
struct BatchCounts {
  int64_t written = 0;
  int64_t failed = 0;
  int64_t skipped = 0;  // written by an earlier run, as its manifest says
};

class BatchReport {
 public:
  /// rows: the rows this run takes, where counted first. err: where rows' messages go;
  /// terminal: it is one, and shows the progress line.
  BatchReport(ManifestWriter& manifest, std::ostream& err, bool terminal,
              std::optional<int64_t> rows);

  /// A finished row: into the manifest, its message (a failure's, or warnings) on err.
  /// Safe from any thread.
  void Finished(const RowRecord& record);
  /// A row an earlier run wrote.
  void Skipped();
  /// Ends the progress line. The counts; a manifest that could not be written counts each
  /// row it lost as failed.
  BatchCounts Close();

 private:
  void ShowProgress();

  ManifestWriter& manifest_;
  std::ostream& err_;
  bool terminal_;
  std::optional<int64_t> rows_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
  BatchCounts counts_;
  bool manifestFailed_ = false;
};

}  // namespace vq::batch
