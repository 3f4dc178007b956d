/*
 * Turns finished and skipped rows into counts, manifest lines and messages on err. All of this
 * happens under one mutex, so worker threads can report at the same time. On a terminal, each call
 * redraws a single progress line.
 */
#include "app/batch/batch_report.h"

#include <cstdio>
#include <sstream>

namespace vq::batch {
namespace {

/// "1:05:09", "4:02": a time left, in whole seconds.
std::string Clock(double seconds) {
  // Rounded to the nearest second: 3908.6 gives 3909, shown as "1:05:09".
  const auto whole = static_cast<int64_t>(seconds + 0.5);
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                  static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
  }
  return text;
}

constexpr const char* kClearLine = "\r\033[K";

}  // namespace

BatchReport::BatchReport(ManifestWriter& manifest, std::ostream& err, bool terminal,
                         std::optional<int64_t> rows)
    : manifest_(manifest), err_(err), terminal_(terminal), rows_(rows) {}

void BatchReport::Finished(const RowRecord& record) {
  const std::lock_guard lock(mutex_);
  // Clears the progress line so the message starts on a clean line.
  if (terminal_) err_ << kClearLine;
  // Each line of a multi-line message gets its own row prefix.
  std::istringstream lines(record.message);
  for (std::string line; std::getline(lines, line);) {
    err_ << "row " << record.row << ": " << line << "\n";
  }
  try {
    manifest_.Append(record);
    ++(record.written ? counts_.written : counts_.failed);
  } catch (const std::exception& error) {
    // A row whose manifest line could not be written counts as failed; the error is printed once,
    // not again for every row after it.
    ++counts_.failed;
    if (!manifestFailed_) err_ << error.what() << "\n";
    manifestFailed_ = true;
  }
  ShowProgress();
}

void BatchReport::Skipped() {
  const std::lock_guard lock(mutex_);
  ++counts_.skipped;
  ShowProgress();
}

BatchCounts BatchReport::Close() {
  const std::lock_guard lock(mutex_);
  if (terminal_) err_ << "\n" << std::flush;
  return counts_;
}

void BatchReport::ShowProgress() {
  if (!terminal_) return;
  const int64_t done = counts_.written + counts_.failed + counts_.skipped;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  // Skipped rows are left out of the rate, since they took no time.
  const double rate =
      seconds > 0 ? static_cast<double>(counts_.written + counts_.failed) / seconds : 0;
  char perSecond[32];
  std::snprintf(perSecond, sizeof perSecond, "%.1f", rate);
  err_ << kClearLine << done;
  if (rows_) err_ << " of " << *rows_;
  err_ << " rows done, " << counts_.failed << " failed, " << perSecond << " rows/s";
  if (rows_ && rate > 0) {
    // Example: 1000 rows with 400 done at 2 rows/s gives 300 seconds, shown as "5:00 left".
    err_ << ", " << Clock(static_cast<double>(*rows_ - done) / rate) << " left";
  } else if (!rows_) {
    err_ << ", rows in all unknown";
  }
  err_ << std::flush;
}

}  // namespace vq::batch
