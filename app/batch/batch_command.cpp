/*
 * Runs the batch command: it reads the command line into a BatchLine, turns that into
 * BatchSettings, hands an open table to RunBatch, then prints a summary on standard output. A file
 * table is opened twice: first CheckedRows checks every row's columns and counts the rows the
 * shard takes, then the file is opened again for the run itself. Standard input is opened only
 * once. RunBatchCommand turns errors into exit statuses: 2 for a usage or table error, and 1 for
 * any other exception or for failed rows.
 */
#include "app/batch/batch_command.h"

#include "app/batch/batch_run.h"
#include "app/batch/csv_reader.h"
#include "app/batch/json_lines_reader.h"
#include "app/batch/row_options.h"
#include "app/batch/shard.h"

#include <unistd.h>  // isatty

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

namespace vq::batch {
namespace {

namespace fs = std::filesystem;

// Printed only when --help or -h is the sole argument.
constexpr const char* kUsage =
    "usage: velloran-quernel batch TABLE [make options...] [--jobs N] [--manifest FILE]\n"
    "           [--resume] [--shard I/N | --shards N]\n"
    "One movie per row of TABLE (CSV with a header row, or JSON Lines .jsonl; - reads standard\n"
    "input), each made as `velloran-quernel make` makes it: a column is one of make's options by\n"
    "its long name, or o; {row} and {COLUMN} in the file names take the row's number and values.\n"
    "make's options given here apply to every row; a row's own value wins.\n"
    "  --jobs N         rows made at once (default: every core)\n"
    "  --manifest FILE  one JSON line per finished row (default TABLE.manifest.jsonl)\n"
    "  --resume         skip the rows the manifest records as written, whose files are unchanged\n"
    "  --shard I/N      make only the rows whose number modulo N is I\n"
    "  --shards N       the shard count of a Kubernetes Indexed Job (JOB_COMPLETION_INDEX)\n";

/// What batch's command line asks for.
struct BatchLine {
  std::string table;
  std::vector<std::string> makeArgs;
  // 0 means not given, and Run then takes the core count.
  unsigned jobs = 0;
  std::optional<std::string> manifest;
  bool resume = false;
  // Kept as text; ChooseShard reads it together with --shards and the environment.
  std::optional<std::string> shard;
  std::optional<std::string> shards;
};

// Accepts only a whole positive decimal: "4" gives 4, while "", "0", "4x" or "-1" throw
// UsageError.
unsigned JobsOf(const std::string& text) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || jobs < 1) {
    throw UsageError("--jobs is a number of rows at once, at least 1, not \"" + text + "\"");
  }
  return jobs;
}

BatchLine ReadBatchLine(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("batch needs a table: a CSV or JSON Lines file, or -");
  BatchLine line;
  line.table = args.front();
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    // Takes an option's value from after '=' in the same argument (--jobs=4) or from the next
    // argument (--jobs 4); in the second case i moves past that argument. It is called only for
    // batch's own options, so make's options are never split.
    const auto value = [&]() -> std::string {
      if (equals != std::string::npos) return arg.substr(equals + 1);
      if (i + 1 == args.size()) throw UsageError(name + " needs a value");
      return args[++i];
    };
    if (name == "--jobs") {
      line.jobs = JobsOf(value());
    } else if (name == "--manifest") {
      line.manifest = value();
      if (line.manifest->empty()) throw UsageError("--manifest needs a file name");
    } else if (arg == "--resume") {
      line.resume = true;
    } else if (name == "--shard") {
      line.shard = value();
    } else if (name == "--shards") {
      line.shards = value();
    } else {
      // Anything else, a make option or its value, is passed on in order to ReadCommonOptions.
      line.makeArgs.push_back(arg);
    }
  }
  return line;
}

/// "names.manifest.jsonl" beside names.csv, "batch.manifest.jsonl" here for standard input;
/// a shard's with "2of4" in its name.
std::string DefaultManifest(const std::string& table, const Shard& shard) {
  // Example: names.csv as shard 2 of 4 gives names.manifest.2of4.jsonl, and data/names.csv whole
  // gives data/names.manifest.jsonl.
  const std::string suffix = shard.Whole() ? ".manifest.jsonl"
                                           : ".manifest." + std::to_string(shard.index) + "of" +
                                                 std::to_string(shard.count) + ".jsonl";
  if (table == "-") return "batch" + suffix;
  fs::path path(table);
  return (path.parent_path() / path.stem()).string() + suffix;
}

/// An open table and its reader.
struct OpenTable {
  std::unique_ptr<std::istream> input;
  std::unique_ptr<TableReader> reader;
};

/// Opens the table: JSON Lines for a .jsonl file, or standard input whose first byte is "{";
/// else CSV, whose header is checked.
OpenTable Open(const std::string& path) {
  OpenTable table;
  const bool standardInput = path == "-";
  // Standard input goes through /dev/stdin, so both sources are held as an owned ifstream.
  auto file =
      std::make_unique<std::ifstream>(standardInput ? "/dev/stdin" : path, std::ios::binary);
  if (!*file) throw UsageError("the table " + path + " cannot be read");
  // peek leaves the first byte in the stream, so the reader still sees it.
  const bool jsonLines =
      standardInput ? file->peek() == '{' : fs::path(path).extension() == ".jsonl";
  table.input = std::move(file);
  if (jsonLines) {
    table.reader = std::make_unique<JsonLinesReader>(*table.input);
  } else {
    auto csv = std::make_unique<CsvReader>(*table.input);
    if (const std::string refused = ColumnRefusal(csv->Columns()); !refused.empty()) {
      throw UsageError("the header: " + refused);
    }
    table.reader = std::move(csv);
  }
  return table;
}

/// Reads a table file through once, before any row is made: a malformed line or an unknown
/// column is found before anything is written. The rows the shard takes.
int64_t CheckedRows(const std::string& path, const Shard& shard) {
  // Its own open of the file, separate from the one Run makes for RunBatch.
  OpenTable table = Open(path);
  int64_t rows = 0;
  while (const std::optional<TableRow> row = table.reader->Next()) {
    std::vector<std::string> columns;
    for (const auto& cell : row->cells) columns.push_back(cell.first);
    if (const std::string refused = ColumnRefusal(columns); !refused.empty()) {
      throw TableError(row->line, refused);
    }
    // Every row is checked, but only the rows the shard takes are counted; the count becomes the
    // progress line's total.
    if (shard.Takes(row->number)) ++rows;
  }
  return rows;
}

int Run(const BatchLine& line) {
  BatchSettings settings;
  settings.common = ReadCommonOptions(line.makeArgs);
  // The environment is read here, on the main thread, before RunBatch starts its workers.
  settings.shard = ChooseShard(line.shard, line.shards, [](const char* name) {
    return std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread starts
  });
  // hardware_concurrency may return 0, so there is at least one job.
  settings.jobs = line.jobs > 0 ? line.jobs : std::max(1U, std::thread::hardware_concurrency());
  settings.manifestPath =
      line.manifest ? *line.manifest : DefaultManifest(line.table, settings.shard);
  settings.resume = line.resume;
  // Standard input is read once, as it comes: its rows are not counted first.
  if (line.table != "-") settings.rows = CheckedRows(line.table, settings.shard);
  OpenTable table = Open(line.table);
  const BatchCounts counts =
      RunBatch(*table.reader, settings, std::cerr, isatty(STDERR_FILENO) != 0);
  // Skipped rows count toward the total, so a resumed run reports, for example, "Wrote 3 of 10
  // rows, 7 written before".
  const int64_t rows = counts.written + counts.failed + counts.skipped;
  if (rows == 0) {
    std::cout << (settings.shard.Whole() ? "The table has no rows" : "The shard has no rows")
              << "; nothing written\n";
    return 0;
  }
  std::cout << "Wrote " << counts.written << " of " << rows << " rows";
  if (counts.failed > 0) std::cout << ", " << counts.failed << " failed";
  if (counts.skipped > 0) std::cout << ", " << counts.skipped << " written before";
  std::cout << "; manifest " << fs::absolute(settings.manifestPath).string() << "\n";
  // Failed rows make the status 1 even when other rows were written.
  return counts.failed > 0 ? 1 : 0;
}

}  // namespace

int RunBatchCommand(int argc, char** argv) {
  // argv[0] is the command's name and is dropped here, so args starts at the table.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  try {
    return Run(ReadBatchLine(args));
  } catch (const UsageError& error) {
    std::cerr << "batch: " << error.what()
              << "\n(velloran-quernel batch --help lists the options)\n";
    return 2;
  } catch (const TableError& error) {
    // The table's name is the first argument, when there is one.
    std::cerr << "batch: the table " << (args.empty() ? "" : args.front()) << ": " << error.what()
              << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "batch: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace vq::batch
