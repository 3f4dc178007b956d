/*
 * Checks how one row of a batch table becomes arguments for make. The options read once from the
 * command line are merged with the row's cells into sorted "--name=value" arguments, and
 * ReadMakeOptions then parses that list. The tests cover the message each unusable cell gives and
 * the usage errors from a bad command line. They also cover which column names are accepted, how a
 * value is cleaned before it becomes part of a file name, and how ChooseShard takes a shard's
 * index and count from options or from environment variables.
 */
#include "app/batch/row_options.h"
#include "app/batch/shard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vq::batch {
namespace {

TableRow Row(int64_t number, std::vector<std::pair<std::string, std::string>> cells) {
  return {.number = number, .line = number + 1, .cells = std::move(cells)};
}

TEST(RowOptionsTest, TheRowsOwnValueWinsAndAnEmptyOneLeavesTheCommandLines) {
  // Traced: the empty "effect" cell keeps "--effect=Wave", "size" 12 replaces 30, "bold" false
  // drops the flag, "italic" 1 adds it, and the empty "o" adds nothing.
  const OptionValues common =
      ReadCommonOptions({"--effect", "Wave", "--bold", "--size=30", "--export", "{row}.gif"});
  // The export cell splits at ';' and skips the empty piece; {row} becomes 4, and {text} becomes
  // "-5 _ 6" because '/' is not kept in a name part.
  const std::vector<std::string> args =
      RowArguments(common, Row(4, {{"effect", ""},
                                   {"size", "12"},
                                   {"bold", "false"},
                                   {"italic", "1"},
                                   {"export", "a{row}.png;;{text}.html"},
                                   {"text", "-5 / 6"},
                                   {"o", ""}}));
  // Arguments come out sorted by option name, with each flag bare and each other option in
  // "--name=value" form.
  EXPECT_EQ(args,
            (std::vector<std::string>{"--effect=Wave", "--export=a4.png", "--export=-5 _ 6.html",
                                      "--italic", "--size=12", "--text=-5 / 6"}));
  // After parsing, the text keeps its '/' while the file name made from it has '_', so the
  // cleaning applies only inside file names.
  const app::MakeOptions options = ReadMakeOptions(args);
  EXPECT_EQ(options.text, "-5 / 6");
  EXPECT_EQ(options.font.size, 12);
  EXPECT_FALSE(options.font.bold);
  EXPECT_TRUE(options.font.italic);
  EXPECT_EQ(options.exports.files, (std::vector<std::string>{"a4.png", "-5 _ 6.html"}));
}

// Each case pairs a row's cells with the exact runtime_error message; the common options are
// empty, so an empty cell has nothing to fall back on.
TEST(RowOptionsTest, ARowThatCannotBeMadeSaysWhy) {
  const std::vector<std::pair<std::vector<std::pair<std::string, std::string>>, std::string>>
      cases = {
          {{{"width", ""}, {"o", "x.swf"}},
           "the column \"width\" has no value, and the command line gives it none"},
          {{{"bold", "yes"}, {"o", "x.swf"}},
           "\"bold\" is a flag: true, false, 1, 0 or empty, not \"yes\""},
          {{{"o", "{font}.swf"}}, "\"{font}.swf\" names {font}, which has no value in this row"},
          {{{"o", "{name}.swf"}},
           "\"{name}.swf\" names {name}, which is no column; use {row} or a column's name"},
      };
  for (const auto& [cells, says] : cases) {
    try {
      RowArguments({}, Row(1, cells));
      // This is reached only when RowArguments returns instead of throwing.
      ADD_FAILURE() << says;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), says);
    }
  }
  EXPECT_THROW(ReadMakeOptions({"--text=x", "--bg=12"}), std::runtime_error);  // make's refusal
}

// Each of these command lines is an error in the user's invocation: an unknown option, a bad
// colour, a missing value, a non-flag value for a flag, or a stray word.
TEST(RowOptionsTest, CommandLineOptionsMakeRefusesAreUsageErrors) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--frobnicate"}, {"--bg", "zzz"}, {"--width"}, {"--bold=maybe"}, {"extra"}}) {
    EXPECT_THROW(ReadCommonOptions(args), UsageError) << args.front();
  }
  // What needs another option may get it from the table.
  EXPECT_NO_THROW(ReadCommonOptions({"--trace", "{row}.trace", "--scale", "2"}));
}

// ColumnRefusal returns an empty string when it accepts every column and a message when it refuses
// one; "help" is refused even though it is an option.
TEST(RowOptionsTest, ColumnsAreMakesLongOptionNamesOrO) {
  EXPECT_EQ(ColumnRefusal({"o", "text", "no-loop", "line-spacing", "export"}), "");
  EXPECT_NE(ColumnRefusal({"text", "name"}).find("unknown column \"name\""), std::string::npos);
  EXPECT_NE(ColumnRefusal({"help"}), "");
}

// Slash, NUL, tab, DEL and the two-byte control \xC2\x85 each become a single '_'; "." and ".."
// are replaced whole, while "..." and a non-ASCII letter are kept.
TEST(RowOptionsTest, NamePartsStayInTheirFolder) {
  const std::map<std::string, std::string> cases = {
      {"Ann", "Ann"},
      {"a/b", "a_b"},
      {".", "_"},
      {"..", "__"},
      {"...", "..."},
      {std::string("a\0b", 3), "a_b"},
      {"tab\there", "tab_here"},
      {"del\x7F", "del_"},
      {"c1\xC2\x85x", "c1_x"},
      {"é", "é"},
  };
  for (const auto& [value, safe] : cases) EXPECT_EQ(SafeNamePart(value), safe) << value;
}

// One ChooseShard case: the --shard text such as "1/3", the --shards count, and a fake environment
// read through a lookup.
struct ShardCase {
  const char* name;
  std::optional<std::string> shard;
  std::optional<std::string> shards;
  std::map<std::string, std::string> environment;
  int64_t index;  // -1: a usage error
  int64_t count;
};

// Only the case name is printed, so a failing parameter is named instead of dumped.
void PrintTo(const ShardCase& shard, std::ostream* out) { *out << shard.name; }

class ShardTest : public testing::TestWithParam<ShardCase> {};

TEST_P(ShardTest, PicksTheShard) {
  const ShardCase& given = GetParam();
  // The lookup returns nullptr for a variable the case does not set, the same way an unset
  // variable is reported.
  const Environment environment = [&](const char* name) -> const char* {
    const auto value = given.environment.find(name);
    return value == given.environment.end() ? nullptr : value->second.c_str();
  };
  if (given.index < 0) {
    EXPECT_THROW(ChooseShard(given.shard, given.shards, environment), UsageError);
    return;
  }
  const Shard shard = ChooseShard(given.shard, given.shards, environment);
  EXPECT_EQ(shard.index, given.index);
  EXPECT_EQ(shard.count, given.count);
}

// Slurm task 2 of 3 numbered from 1 maps to index 1 of 3.
const std::map<std::string, std::string> kSlurmTask2Of3From1 = {
    {"SLURM_ARRAY_TASK_ID", "2"}, {"SLURM_ARRAY_TASK_COUNT", "3"}, {"SLURM_ARRAY_TASK_MIN", "1"}};

// "OptionBeforeTheEnvironment" shows that --shard wins over Slurm variables. Without
// SLURM_ARRAY_TASK_MIN the task id is taken as counted from 0. An indexed job takes its count from
// --shards and its index from JOB_COMPLETION_INDEX, and the index must be below that count.
INSTANTIATE_TEST_SUITE_P(
    Shards, ShardTest,
    testing::ValuesIn(std::vector<ShardCase>{
        {"WholeTable", {}, {}, {}, 0, 1},
        {"Option", "1/3", {}, {}, 1, 3},
        {"OptionBeforeTheEnvironment", "0/2", {}, kSlurmTask2Of3From1, 0, 2},
        {"SlurmArrayFromOne", {}, {}, kSlurmTask2Of3From1, 1, 3},
        {"SlurmArrayFromZero",
         {},
         {},
         {{"SLURM_ARRAY_TASK_ID", "0"}, {"SLURM_ARRAY_TASK_COUNT", "4"}},
         0,
         4},
        {"IndexedJob", {}, "4", {{"JOB_COMPLETION_INDEX", "3"}}, 3, 4},
        {"IndexBeyondCount", "3/2", {}, {}, -1, 0},
        {"NegativeIndex", "-1/4", {}, {}, -1, 0},
        {"NoCount", "1", {}, {}, -1, 0},
        {"ZeroCount", "0/0", {}, {}, -1, 0},
        {"Words", "a/b", {}, {}, -1, 0},
        {"BothOptions", "0/2", "2", {}, -1, 0},
        {"SlurmWithoutCount", {}, {}, {{"SLURM_ARRAY_TASK_ID", "1"}}, -1, 0},
        {"ShardsWithoutIndex", {}, "2", {}, -1, 0},
        {"IndexedJobBeyondShards", {}, "2", {{"JOB_COMPLETION_INDEX", "2"}}, -1, 0},
    }),
    [](const testing::TestParamInfo<ShardCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vq::batch
