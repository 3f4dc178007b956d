/*
 * Runs the program's batch command in a process of its own inside temporary folders. Each test
 * checks the files it leaves, its output, error text and exit status, and its JSON Lines manifest.
 * Together they show that each row yields the bytes a separate make run yields, that failures stay
 * within their row and leave no files, and that usage errors exit with 2 and write nothing. They
 * also show that resuming and sharding, by option, Slurm array or Indexed Job index, cover each
 * row exactly once.
 */
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vq::batch {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

/// Small, quick movies: every row of these tests is one.
const std::vector<std::string> kSmall = {"--width", "60", "--height", "30", "--fps", "5"};

/// A bare environment, but for the sanitizer build's run-time options, which the program must
/// run under as the test does.
std::vector<std::string> BareEnvironment(std::vector<std::string> more = {}) {
  // The given entries come first, then a fixed HOME and PATH, then whichever sanitizer options the
  // test itself runs with.
  more.insert(more.end(), {"HOME=/nonexistent", "PATH=/usr/bin:/bin"});
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) more.push_back(std::string(name) + "=" + value);
  }
  return more;
}

/// `velloran-quernel batch ARGS...` in a process of its own, standing in folder.
test::RunResult Batch(const TempFolder& folder, std::vector<std::string> args) {
  // "batch" becomes the first argument. The working folder switch lasts for the run, so relative
  // names in args resolve inside folder.
  args.insert(args.begin(), "batch");
  const test::WorkingFolder inside(folder.path());
  return test::RunProgram(VQ_PROGRAM, args, BareEnvironment());
}

/// args followed by the small movie's options.
std::vector<std::string> Small(std::vector<std::string> args) {
  // The small-movie options follow the given arguments.
  args.insert(args.end(), kSmall.begin(), kSmall.end());
  return args;
}

/// Every file under folder but the ones named, by its path within it, with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder,
                                           const std::set<std::string>& leftOut = {}) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Keys are paths relative to folder, such as "1/movie.swf". Only regular files are read, and
    // leftOut is matched against these relative names.
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_regular_file() && !leftOut.contains(name)) files[name] = ReadFile(entry.path());
  }
  return files;
}

std::string Sha256(const std::string& bytes) {
  // glib returns the digest as lowercase hexadecimal text, which is copied and then freed.
  gchar* sum = g_compute_checksum_for_data(
      G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string text(sum);
  g_free(sum);
  return text;
}

/// The manifest's whole lines, in order: each row's number and status.
std::vector<std::pair<int64_t, std::string>> ManifestRows(const fs::path& manifest) {
  std::vector<std::pair<int64_t, std::string>> rows;
  std::istringstream lines(ReadFile(manifest));
  for (std::string line; std::getline(lines, line);) {
    rapidjson::Document json;
    json.Parse(line.c_str());
    // Lines that do not parse, such as a torn last line, are skipped. A parsed line must hold row
    // and status.
    if (!json.HasParseError())
      rows.emplace_back(json["row"].GetInt64(), json["status"].GetString());
  }
  return rows;
}

// Covers a quoted field with a comma and doubled quotes, a quoted newline, an empty o column and
// two exports joined by ';'. {row} and {text} are filled per row.
const std::string kThreeRows =
    "text,seed,effect,o,export\n"
    "Ann,11,Wave,{row}/movie.swf,{row}-{text}.gif\n"
    "\"Bo, \"\"Jr\"\"\",22,Explode,{row}/movie.swf,{row}.png\n"
    "\"Cy\nDee\",33,Randomizer,,{row}.webp;{row}.html\n";

TEST(BatchTest, EachRowWritesTheBytesMakeWritesWhateverTheJobs) {
  const TempFolder made;
  fs::create_directories(made / "1");
  fs::create_directories(made / "2");
  const auto make = [&](std::vector<std::string> args) {
    const test::WorkingFolder inside(made.path());
    ASSERT_EQ(test::RunMake(Small(std::move(args))).status, 0);
  };
  make({"--text", "Ann", "--seed", "11", "--effect", "Wave", "-o", "1/movie.swf", "--export",
        "1-Ann.gif"});
  make({"--text", "Bo, \"Jr\"", "--seed", "22", "-o", "2/movie.swf", "--export", "2.png"});
  make({"--text", "Cy\nDee", "--seed", "33", "--effect", "Randomizer", "--export", "3.webp",
        "--export", "3.html"});
  const std::map<std::string, std::string> expected = FilesIn(made.path());
  ASSERT_EQ(expected.size(), 10U);  // two movies with their pages, 3.html with its two SVGs
  // One job and two jobs must produce identical files.
  for (const char* jobs : {"1", "2"}) {
    const TempFolder folder;
    WriteFile(folder / "names.csv", kThreeRows);
    const test::RunResult run = Batch(folder, Small({"names.csv", "--jobs", jobs}));
    EXPECT_EQ(run.status, 0) << run.err;
    // All but the table and the manifest must match make's files byte for byte.
    EXPECT_EQ(FilesIn(folder.path(), {"names.csv", "names.manifest.jsonl"}), expected)
        << "--jobs " << jobs;
    EXPECT_EQ(run.out,
              "Wrote 3 of 3 rows; manifest " + (folder / "names.manifest.jsonl").string() + "\n");
  }
}

TEST(BatchTest, TheManifestRecordsEachFileAsItIs) {
  const TempFolder folder;
  WriteFile(folder / "names.csv", kThreeRows + "Dan,44,Sparkle,,{row}.gif\n");
  // Row 4's effect is refused, so the run exits with 1 while rows 1 to 3 are written.
  ASSERT_EQ(Batch(folder, Small({"names.csv", "--jobs", "2"})).status, 1);
  std::istringstream lines(ReadFile(folder / "names.manifest.jsonl"));
  std::map<int64_t, std::string> statuses;
  std::set<std::string> recorded;
  for (std::string line; std::getline(lines, line);) {
    rapidjson::Document json;
    json.Parse(line.c_str());
    ASSERT_FALSE(json.HasParseError()) << line;
    statuses[json["row"].GetInt64()] = json["status"].GetString();
    EXPECT_GE(json["seconds"].GetDouble(), 0);
    for (const auto& output : json["outputs"].GetArray()) {
      const std::string path = output["path"].GetString();
      const std::string bytes = ReadFile(path);
      EXPECT_TRUE(fs::path(path).is_absolute());
      // Each recorded output is absolute and matches the file now on disk in size and SHA-256.
      EXPECT_EQ(output["bytes"].GetUint64(), bytes.size()) << path;
      EXPECT_EQ(output["sha256"].GetString(), Sha256(bytes)) << path;
      recorded.insert(fs::relative(path, folder.path()).string());
    }
  }
  EXPECT_EQ(statuses, (std::map<int64_t, std::string>{
                          {1, "written"}, {2, "written"}, {3, "written"}, {4, "failed"}}));
  std::set<std::string> written;
  for (const auto& [name, bytes] : FilesIn(folder.path(), {"names.csv", "names.manifest.jsonl"})) {
    written.insert(name);
  }
  // Every file on disk is recorded, and every recorded file exists.
  EXPECT_EQ(recorded, written);
}

TEST(BatchTest, AFailingRowIsReportedAndLeavesNoFileWhileTheOthersAreWritten) {
  const TempFolder folder;
  // Writing into full.gif fails once ok.png is written: the row takes that back too.
  fs::create_symlink("/dev/full", folder / "full.gif");
  // Row 1 is good. Rows 2 to 6 fail on an unknown effect, a bad colour, a byte that is not UTF-8,
  // the write into full.gif, and an empty colour with no default.
  WriteFile(folder / "t.csv",
            "text,effect,color,o,export\n"
            "one,Wave,000000,,1.gif\n"
            "two,Sparkle,000000,,2.gif\n"
            "three,Wave,12345g,,3.gif\n"
            "\"\xFF\",Wave,000000,,4.gif\n"
            "five,Wave,000000,5.swf,ok.png;full.gif\n"
            "six,Wave,,,6.gif\n");
  const test::RunResult run = Batch(folder, Small({"t.csv", "--seed", "1"}));
  EXPECT_EQ(run.status, 1);
  for (const char* says :
       {"row 2: --effect: unknown effect \"Sparkle\"", "row 3: --color: a colour is six",
        "row 4: --text: the text is not UTF-8", "row 5: full.gif: ",
        "row 6: the column \"color\" has no value, and the command line gives it none"}) {
    EXPECT_NE(run.err.find(says), std::string::npos) << says << " in " << run.err;
  }
  // Row 5's 5.swf and ok.png are gone. full.gif here is the link itself, which the test made.
  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"t.csv", "t.manifest.jsonl", "full.gif", "1.gif"}));
  EXPECT_EQ(run.out, "Wrote 1 of 6 rows, 5 failed; manifest " +
                         (folder / "t.manifest.jsonl").string() + "\n");
}

TEST(BatchTest, NamesTakeTheRowAndItsValuesMadeSafe) {
  const TempFolder folder;
  // Values with a slash, with "..", and with a tab. The frames column of row 1 names a folder, f1.
  WriteFile(folder / "t.jsonl",
            "{\"text\": \"a/b\", \"frames\": \"f{row}\"}\n"
            "{\"text\": \"..\"}\n"
            "{\"text\": \"x\\ty\", \"size\": 20}\n");
  const test::RunResult run =
      Batch(folder, Small({"t.jsonl", "--export", "out/{text}-{row}.svg", "--effect", "Roller"}));
  EXPECT_EQ(run.status, 0) << run.err;
  std::set<std::string> svgs;
  for (const auto& entry : fs::directory_iterator(folder / "out")) {
    svgs.insert(entry.path().filename().string());
  }
  // Each unsafe character becomes '_': "a/b" gives "a_b", ".." gives "__", and a tab gives "_".
  EXPECT_EQ(svgs, (std::set<std::string>{"a_b-1.svg", "__-2.svg", "x_y-3.svg"}));
  // Frame images are numbered from 1 with five digits.
  EXPECT_TRUE(fs::exists(folder / "f1" / "frame-00001.png"));
}

TEST(BatchTest, ARowWhoseFilesAreAnotherRowsIsRefused) {
  const TempFolder folder;
  // b/../a.swf resolves to row 1's a.swf. Row 3's c.swf shares row 1's folder and so its
  // temp.html.
  WriteFile(folder / "t.csv", "text,o\nA,a.swf\nB,b/../a.swf\nC,c.swf\n");
  const test::RunResult run = Batch(folder, Small({"t.csv", "--seed", "5"}));
  EXPECT_EQ(run.status, 1);
  // Each movie's page is temp.html beside it: a folder holds one row's movie.
  EXPECT_NE(run.err.find("row 2: " + (folder / "a.swf").string() +
                         " is row 1's; each row needs files of its own"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("row 3: " + (folder / "temp.html").string() + " is row 1's"),
            std::string::npos)
      << run.err;
  const TempFolder alone;
  {
    const test::WorkingFolder inside(alone.path());
    ASSERT_EQ(test::RunMake(Small({"--text", "A", "--seed", "5", "-o", "a.swf"})).status, 0);
  }
  // The a.swf left behind holds row 1's movie, the same as a lone make run. Refused row 3 wrote
  // nothing.
  EXPECT_EQ(ReadFile(folder / "a.swf"), ReadFile(alone / "a.swf"));
  EXPECT_FALSE(fs::exists(folder / "c.swf"));
}

TEST(BatchTest, AnEmptyTableWritesNothing) {
  for (const auto& [name, table] :
       std::map<std::string, std::string>{{"t.csv", "text,o\n\n"}, {"t.jsonl", "\n"}}) {
    const TempFolder folder;
    WriteFile(folder / name, table);
    const test::RunResult run = Batch(folder, {name});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "The table has no rows; nothing written\n");
    // Not even a manifest is made.
    EXPECT_EQ(folder.Names(), std::set<std::string>{name});
  }
}

struct UsageCase {
  const char* name;
  std::string table;  // t.csv
  std::vector<std::string> args;
  const char* says;
};

// Lets gtest print a failing case by its name.
void PrintTo(const UsageCase& usage, std::ostream* out) { *out << usage.name; }

class BatchUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(BatchUsageTest, IsAUsageErrorThatWritesNothing) {
  const TempFolder folder;
  WriteFile(folder / "t.csv", GetParam().table);
  std::vector<std::string> args = GetParam().args;
  const test::RunResult run = Batch(folder, args);
  // Usage errors exit with 2, while row failures exit with 1.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  EXPECT_EQ(folder.Names(), std::set<std::string>{"t.csv"});
}

const std::string kGood = "text,o\nA,a.swf\nB,b.swf\n";

INSTANTIATE_TEST_SUITE_P(
    Tables, BatchUsageTest,
    testing::ValuesIn(std::vector<UsageCase>{
        {"NoTable", kGood, {}, "batch needs a table"},
        {"MissingTable", kGood, {"none.csv"}, "the table none.csv cannot be read"},
        {"NoHeader", "", {"t.csv"}, "no header row"},
        {"UnknownColumn", "text,name\nA,Ann\n", {"t.csv"}, "unknown column \"name\""},
        {"DuplicateColumn", "text,o,text\n", {"t.csv"}, "the column \"text\" is named twice"},
        {"MalformedLineLate",
         kGood + "C,c.swf\n\"D,d.swf\n",
         {"t.csv"},
         "line 5: a quoted field is never closed"},
        {"ShortRow", kGood + "C\n", {"t.csv"}, "line 4: 1 field, but the header has 2"},
        {"ShardBeyond", kGood, {"t.csv", "--shard", "3/2"}, "--shard 3/2 is no shard"},
        {"ShardNegative", kGood, {"t.csv", "--shard=-1/4"}, "--shard -1/4 is no shard"},
        {"NoJobs", kGood, {"t.csv", "--jobs", "0"}, "--jobs is a number"},
        {"UnknownOption", kGood, {"t.csv", "--frobnicate"}, "unknown option \"--frobnicate\""},
        {"ValueMakeRefuses", kGood, {"t.csv", "--bg", "zzz"}, "six hexadecimal digits"},
        {"SlurmWithoutCount", kGood, {"t.csv", "--shards", "2"}, "JOB_COMPLETION_INDEX"},
    }),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

TEST(BatchTest, ResumeRedoesExactlyTheRowsNotWrittenAsRecorded) {
  const TempFolder folder;
  // Row 4's output d/m has no suffix, and its page is d/temp.html.
  WriteFile(folder / "t.csv", "text,seed,o\nA,1,a/m.swf\nB,2,b/m.swf\nC,3,c/m.swf\nD,4,d/m\n");
  ASSERT_EQ(Batch(folder, Small({"t.csv"})).status, 0);
  const std::map<std::string, std::string> first = FilesIn(folder.path());
  const fs::path manifest = folder / "t.manifest.jsonl";
  // Row 2's movie changed since, row 4's page is gone, and the batch was ended in a line.
  WriteFile(folder / "b/m.swf", "changed");
  fs::remove(folder / "d/temp.html");
  // An unterminated record for row 3 is appended. The expected output below shows row 3 is not
  // redone.
  std::ofstream(manifest, std::ios::app) << "{\"row\":3,\"status\":\"fail";

  const test::RunResult run = Batch(folder, Small({"t.csv", "--resume", "--jobs", "2"}));
  EXPECT_EQ(run.status, 0) << run.err;
  // Rows 2 and 4 no longer match their records and are redone. Rows 1 and 3 are kept.
  EXPECT_EQ(run.out, "Wrote 2 of 4 rows, 2 written before; manifest " + manifest.string() + "\n");
  std::vector<std::pair<int64_t, std::string>> rows = ManifestRows(manifest);
  ASSERT_EQ(rows.size(), 6U);  // four, the two redone; the torn line stays apart
  // With two jobs, the new lines may come in either order.
  std::sort(rows.begin() + 4, rows.end());
  EXPECT_EQ(std::vector(rows.begin() + 4, rows.end()),
            (std::vector<std::pair<int64_t, std::string>>{{2, "written"}, {4, "written"}}));
  // The files are as the first run wrote them; the manifest alone has grown.
  std::map<std::string, std::string> expected = first;
  expected.erase("t.manifest.jsonl");
  // Redoing rows 2 and 4 restored the first run's bytes for row 2's movie and row 4's page.
  EXPECT_EQ(FilesIn(folder.path(), {"t.manifest.jsonl"}), expected);
}

TEST(BatchTest, ShardsTakeTheirRowsAndMakeTheWholeBatchTogether) {
  const std::string table =
      "text,seed,export\nA,1,{row}.gif\nB,2,{row}.gif\nC,3,{row}.gif\nD,4,{row}.gif\nE,5,{row}."
      "gif\n";
  const TempFolder whole;
  WriteFile(whole / "t.csv", table);
  ASSERT_EQ(Batch(whole, Small({"t.csv"})).status, 0);

  const TempFolder sharded;
  WriteFile(sharded / "t.csv", table);
  // Rows go to shard row mod 2. Shard 0 takes rows 2 and 4, and its manifest name carries "0of2".
  ASSERT_EQ(Batch(sharded, Small({"t.csv", "--shard", "0/2"})).status, 0);
  EXPECT_EQ(sharded.Names(),
            (std::set<std::string>{"t.csv", "2.gif", "4.gif", "t.manifest.0of2.jsonl"}));
  ASSERT_EQ(Batch(sharded, Small({"t.csv", "--shard", "1/2"})).status, 0);
  // The two shards together give the unsharded run's files, manifests aside.
  EXPECT_EQ(FilesIn(sharded.path(), {"t.manifest.0of2.jsonl", "t.manifest.1of2.jsonl"}),
            FilesIn(whole.path(), {"t.manifest.jsonl"}));
  std::set<int64_t> rows;
  for (const char* manifest : {"t.manifest.0of2.jsonl", "t.manifest.1of2.jsonl"}) {
    for (const auto& [row, status] : ManifestRows(sharded / manifest)) rows.insert(row);
  }
  EXPECT_EQ(rows, (std::set<int64_t>{1, 2, 3, 4, 5}));

  // A Slurm array's task and an Indexed Job's index pick the same rows as --shard.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> runners = {
      {{"SLURM_ARRAY_TASK_ID=8", "SLURM_ARRAY_TASK_COUNT=2", "SLURM_ARRAY_TASK_MIN=7"}, {}},
      {{"JOB_COMPLETION_INDEX=1"}, {"--shards", "2"}},
  };
  // Slurm task 8 with minimum 7 and count 2 is shard 8 - 7 = 1 of 2. Index 1 with --shards 2 is
  // shard 1 as well, taking rows 1, 3 and 5.
  for (const auto& [environment, options] : runners) {
    const TempFolder folder;
    WriteFile(folder / "t.csv", table);
    std::vector<std::string> args = Small({"batch", "t.csv"});
    args.insert(args.end(), options.begin(), options.end());
    const test::WorkingFolder inside(folder.path());
    ASSERT_EQ(test::RunProgram(VQ_PROGRAM, args, BareEnvironment(environment)).status, 0)
        << environment.front();
    EXPECT_EQ(folder.Names(),
              (std::set<std::string>{"t.csv", "1.gif", "3.gif", "5.gif", "t.manifest.1of2.jsonl"}));
    // A row's file is the same whichever way its shard was chosen.
    EXPECT_EQ(ReadFile(folder / "3.gif"), ReadFile(whole / "3.gif"));
  }
}

TEST(BatchTest, ReadsJsonLinesFromStandardInput) {
  const TempFolder folder;
  WriteFile(folder / "rows", "{\"text\": \"A\", \"seed\": 1, \"export\": \"a.gif\"}\n");
  const test::WorkingFolder inside(folder.path());
  // "-" reads the table from standard input, which the shell redirects from rows. The manifest is
  // then named batch.manifest.jsonl.
  const std::string command = std::string(VQ_PROGRAM) + " batch - --width 60 --height 30 < rows";
  const test::RunResult run = test::RunProgram("/bin/sh", {"-c", command}, BareEnvironment());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"rows", "a.gif", "batch.manifest.jsonl"}));
}

}  // namespace
}  // namespace vq::batch
