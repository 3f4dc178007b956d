#pragma once
// The batch's manifest: one JSON line per row as it finishes, which rows were written, into
// which files, with their sizes and SHA-256 sums, so a later run can skip them (--resume).

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vq::batch {

/// A file as the manifest records it.
struct FileRecord {
  std::string path;  // absolute
  uint64_t bytes = 0;
  std::string sha256;  // lower-case hexadecimal

  bool operator==(const FileRecord&) const = default;
};

/// What became of one row.
struct RowRecord {
  int64_t row = 0;
  bool written = false;  // else failed
  std::string message;   // the failure, or the row's warnings
  std::vector<FileRecord> outputs;
  double seconds = 0;
};

/// The file at path as the manifest records it; none when it cannot be read.
std::optional<FileRecord> RecordOfFile(const std::string& path);

/// One row's line, with its line break.
std::string ManifestLine(const RowRecord& record);

/// Appends lines to a manifest, each with one write(2) on a file opened O_APPEND, so that a
/// batch ended at any moment leaves only whole lines. The file is opened, and unless resuming
/// emptied, on the first line: a batch that finishes no row leaves none. Safe from any thread.
class ManifestWriter {
 public:
  ManifestWriter(std::string path, bool resume) : path_(std::move(path)), resume_(resume) {}
  ~ManifestWriter();
  ManifestWriter(const ManifestWriter&) = delete;
  ManifestWriter& operator=(const ManifestWriter&) = delete;

  /// Throws std::runtime_error, naming the manifest, when the line cannot be written.
  void Append(const RowRecord& record);

 private:
  void WriteAll(const std::string& text);

  std::string path_;
  bool resume_;
  std::mutex opening_;
  int fd_ = -1;
};

/// The last record of each row in a manifest (none when it does not exist); lines that are not
/// whole records, as a torn last line, are passed over.
std::map<int64_t, RowRecord> ReadManifest(const std::string& path);

/// Whether a row's record says it was written into files that still hold what it wrote.
bool StillWritten(const RowRecord& record);

}  // namespace vq::batch
