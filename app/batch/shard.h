#pragma once
// Which rows of the table this run makes: a shard of N, by --shard I/N, or as a Slurm job
// array or a Kubernetes Indexed Job tells each of its tasks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vq::batch {

/// The rows whose number modulo count is index; the whole table is 0 of 1.
struct Shard {
  int64_t index = 0;
  int64_t count = 1;

  bool Takes(int64_t row) const { return row % count == index; }
  bool Whole() const { return count == 1; }
};

/// Looks up an environment variable: its value, or nullptr.
using Environment = std::function<const char*(const char*)>;

/// The shard of this run: --shard I/N where given (shardOption), else SLURM_ARRAY_TASK_ID of
/// SLURM_ARRAY_TASK_COUNT (counted from SLURM_ARRAY_TASK_MIN where set), else
/// JOB_COMPLETION_INDEX of --shards N (shardsOption), else the whole table. A shard that is
/// not 0 <= I < N, or an index without its count, throws UsageError.
Shard ChooseShard(const std::optional<std::string>& shardOption,
                  const std::optional<std::string>& shardsOption, const Environment& environment);

}  // namespace vq::batch
