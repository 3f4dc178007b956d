#include "app/batch/batch_run.h"

#include "app/batch/bounded_queue.h"
#include "app/batch/claimed_files.h"
#include "app/build_movie.h"  // ErrorBoxText
#include "app/make_checks.h"
#include "app/make_run.h"
#include "app/write_step.h"
#include "fonts/font_resolver.h"
#include "io/path_parts.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace vq::batch {
namespace {

namespace fs = std::filesystem;

/// A row ready to be made: its options read and its files its own.
struct RowJob {
  int64_t row = 0;
  app::MakeOptions options;
  std::vector<std::string> files;  // the files it writes, but the frame pictures
  std::chrono::steady_clock::time_point start;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Where a row's files land, as the rows' claims compare them: its frames' folder too.
std::vector<fs::path> Claims(const RowJob& job) {
  std::vector<fs::path> claims;
  for (const std::string& file : job.files) claims.push_back(app::ResolvedOutput(file));
  if (!job.options.frames.folder.empty()) {
    claims.push_back(app::ResolvedOutput(job.options.frames.folder));
  }
  return claims;
}

/// Whether an earlier run's record holds every file this row would write, unchanged.
bool DoneBefore(const RowJob& job, const std::map<int64_t, RowRecord>& done) {
  const auto record = done.find(job.row);
  if (record == done.end() || !StillWritten(record->second)) return false;
  std::set<std::string> recorded;
  for (const FileRecord& file : record->second.outputs) recorded.insert(file.path);
  for (const std::string& file : job.files) {
    if (!recorded.contains(io::FullPath(file))) return false;
  }
  return true;
}

/// The folders above path that do not exist yet, the deepest first.
std::vector<fs::path> MissingFolders(const fs::path& path) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path folder = fs::absolute(path, error).parent_path();
       !folder.empty() && !fs::exists(folder, error) && folder != folder.parent_path();
       folder = folder.parent_path()) {
    missing.push_back(folder);
  }
  return missing;
}

/// Undoes what a row that failed made: the files and folders that were not there before it.
class RowUndo {
 public:
  explicit RowUndo(const RowJob& job) {
    std::vector<std::string> paths = job.files;
    if (!job.options.frames.folder.empty()) paths.push_back(job.options.frames.folder);
    for (const std::string& path : paths) {
      for (const fs::path& folder : MissingFolders(path)) folders_.push_back(folder);
      std::error_code error;
      if (!fs::exists(path, error)) made_.push_back(path);
    }
  }

  /// Makes the folders the row's files go into.
  void MakeFolders() const {
    for (const fs::path& folder : folders_) fs::create_directories(folder);
  }

  void Undo() const {
    std::error_code ignored;
    for (const fs::path& path : made_) fs::remove_all(path, ignored);
    for (const fs::path& folder : folders_) fs::remove(folder, ignored);  // only when empty
  }

 private:
  std::vector<fs::path> made_;
  std::vector<fs::path> folders_;
};

/// Makes one row as make makes it, on this thread.
RowRecord MakeRow(RowJob& job) {
  RowRecord record{.row = job.row, .written = false, .message = {}, .outputs = {}, .seconds = 0};
  std::ostringstream out;
  std::ostringstream warnings;
  const RowUndo undo(job);
  try {
    undo.MakeFolders();
    for (const std::string& file : app::MakeMovie(job.options, {out, warnings, false})) {
      std::optional<FileRecord> written = RecordOfFile(file);
      if (!written) throw app::FileWriteError(file, "cannot be read back");
      record.outputs.push_back(std::move(*written));
    }
    record.written = true;
    record.message = warnings.str();
  } catch (const std::exception& error) {
    undo.Undo();
    record.outputs.clear();
    record.message = warnings.str() + app::ErrorBoxText(app::FailureTextWithFile(error));
  }
  if (record.message.ends_with('\n')) record.message.pop_back();
  record.seconds = SecondsSince(job.start);
  return record;
}

}  // namespace

BatchCounts RunBatch(TableReader& table, const BatchSettings& settings, std::ostream& err,
                     bool terminal) {
  const std::map<int64_t, RowRecord> done =
      settings.resume ? ReadManifest(settings.manifestPath) : std::map<int64_t, RowRecord>{};
  ManifestWriter manifest(settings.manifestPath, settings.resume);
  BatchReport report(manifest, err, terminal, settings.rows);
  BoundedQueue<RowJob> queue(2 * static_cast<std::size_t>(settings.jobs));
  fonts::LoadFontConfiguration();  // once, before the threads look their fonts up
  std::vector<std::jthread> workers;
  for (unsigned i = 0; i < settings.jobs; ++i) {
    workers.emplace_back([&] {
      while (std::optional<RowJob> job = queue.Pop()) report.Finished(MakeRow(*job));
    });
  }
  // The rows' files, each claimed by the first row to name it: a later row is refused rather
  // than let overwrite it.
  ClaimedFiles claimed;
  const auto failed = [&](int64_t row, const std::string& message, double seconds) {
    report.Finished(
        {.row = row, .written = false, .message = message, .outputs = {}, .seconds = seconds});
  };
  try {
    while (std::optional<TableRow> row = table.Next()) {
      std::vector<std::string> columns;
      for (const auto& cell : row->cells) columns.push_back(cell.first);
      if (const std::string refused = ColumnRefusal(columns); !refused.empty()) {
        throw TableError(row->line, refused);
      }
      if (!settings.shard.Takes(row->number)) continue;
      RowJob job{.row = row->number,
                 .options = {},
                 .files = {},
                 .start = std::chrono::steady_clock::now()};
      try {
        job.options = ReadMakeOptions(RowArguments(settings.common, *row));
      } catch (const std::runtime_error& refused) {
        failed(job.row, refused.what(), SecondsSince(job.start));
        continue;
      }
      job.files = app::OutputFiles(job.options);
      const std::vector<fs::path> claims = Claims(job);
      std::string collision;
      for (const fs::path& claim : claims) {
        if (const std::optional<int64_t> owner = claimed.Owner(claim); owner && collision.empty()) {
          collision = claim.string() + " is row " + std::to_string(*owner) +
                      "'s; each row needs files of its own";
        }
      }
      if (!collision.empty()) {
        failed(job.row, collision, SecondsSince(job.start));
        continue;
      }
      for (const fs::path& claim : claims) claimed.Claim(claim, job.row);
      if (settings.resume && DoneBefore(job, done)) {
        report.Skipped();
        continue;
      }
      queue.Push(std::move(job));
    }
  } catch (...) {
    queue.Close();
    workers.clear();  // the rows begun are finished
    report.Close();
    throw;
  }
  queue.Close();
  workers.clear();
  return report.Close();
}

}  // namespace vq::batch
