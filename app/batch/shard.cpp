/*
 * Picks which shard of the table this run makes. It looks first at --shard, then at --shards with
 * JOB_COMPLETION_INDEX, then at Slurm's array variables, all read through the given Environment.
 * Each text is read by WholeNumber and then checked by Checked, which turns any unreadable or
 * out-of-range index or count into UsageError.
 */
#include "app/batch/shard.h"

#include "app/batch/row_options.h"  // UsageError

#include <charconv>

namespace vq::batch {
namespace {

/// A whole number, all of text; none for anything else.
std::optional<int64_t> WholeNumber(const std::string& text) {
  int64_t number = 0;
  // from_chars accepts a leading "-" but no "+" and no spaces. Overflow, or trailing text such as
  // in "3x", gives none, and so does empty text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return number;
}

Shard Checked(std::optional<int64_t> index, std::optional<int64_t> count,
              const std::string& given) {
  // Example: "2/4" gives index 2 of 4, while "4/4", "-1/4" and "0/0" are refused.
  if (!index || !count || *count < 1 || *index < 0 || *index >= *count) {
    throw UsageError(given + " is no shard: a shard is I/N, with 0 <= I < N");
  }
  return {*index, *count};
}

}  // namespace

Shard ChooseShard(const std::optional<std::string>& shardOption,
                  const std::optional<std::string>& shardsOption, const Environment& environment) {
  if (shardOption && shardsOption) {
    throw UsageError("--shard I/N and --shards N: give one or the other");
  }
  if (shardOption) {
    const std::size_t slash = shardOption->find('/');
    // With no "/", Checked gets no numbers and so always throws.
    if (slash == std::string::npos) Checked(std::nullopt, std::nullopt, "--shard " + *shardOption);
    // A second "/" leaves the count part unreadable, so "1/3/5" is refused.
    return Checked(WholeNumber(shardOption->substr(0, slash)),
                   WholeNumber(shardOption->substr(slash + 1)), "--shard " + *shardOption);
  }
  const auto variable = [&](const char* name) -> std::optional<std::string> {
    const char* value = environment(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  // --shards is tried before the Slurm variables, so it decides whenever both are present.
  if (shardsOption) {
    const std::optional<std::string> index = variable("JOB_COMPLETION_INDEX");
    if (!index) throw UsageError("--shards N needs JOB_COMPLETION_INDEX, as an Indexed Job sets");
    return Checked(WholeNumber(*index), WholeNumber(*shardsOption),
                   "JOB_COMPLETION_INDEX=" + *index + " of --shards " + *shardsOption);
  }
  // Slurm's task id counts from SLURM_ARRAY_TASK_MIN: task 5 with min 4 and count 3 is index 1 of
  // 3. An unset min counts as 0; an unreadable one leaves no index, and the shard is refused.
  if (const std::optional<std::string> task = variable("SLURM_ARRAY_TASK_ID")) {
    const std::optional<std::string> count = variable("SLURM_ARRAY_TASK_COUNT");
    if (!count) throw UsageError("SLURM_ARRAY_TASK_ID is set without SLURM_ARRAY_TASK_COUNT");
    const std::optional<int64_t> first =
        variable("SLURM_ARRAY_TASK_MIN") ? WholeNumber(*variable("SLURM_ARRAY_TASK_MIN")) : 0;
    std::optional<int64_t> index = WholeNumber(*task);
    if (index && first) *index -= *first;
    return Checked(first ? index : std::nullopt, WholeNumber(*count),
                   "SLURM_ARRAY_TASK_ID=" + *task + " of SLURM_ARRAY_TASK_COUNT=" + *count);
  }
  // With no option and no array variables, the shard is 0 of 1, the whole table.
  return {};
}

}  // namespace vq::batch
