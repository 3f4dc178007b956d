#pragma once
// Which row first named each file of a batch: a compact table, since a batch of millions of
// rows keeps one entry per file it writes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vq::batch {

class ClaimedFiles {
 public:
  /// The row that claimed `file`, or none.
  std::optional<int64_t> Owner(const std::filesystem::path& file) const {
    if (slots_.empty()) return std::nullopt;
    const Slot& slot = slots_[Find(slots_, Key(file))];
    return slot.key != 0 ? std::optional<int64_t>(slot.row) : std::nullopt;
  }

  /// `row` claims `file`, unless a row did before.
  void Claim(const std::filesystem::path& file, int64_t row) {
    if (4 * (count_ + 1) > 3 * slots_.size()) Grow();
    Slot& slot = slots_[Find(slots_, Key(file))];
    if (slot.key != 0) return;
    slot = {Key(file), row};
    ++count_;
  }

 private:
  // A path is kept as its 64-bit hash (0 marks an empty slot): some 16 to 30 bytes a file.
  struct Slot {
    uint64_t key = 0;
    int64_t row = 0;
  };

  static uint64_t Key(const std::filesystem::path& file) {
    const uint64_t key = std::hash<std::string>{}(file.native());
    return key == 0 ? 1 : key;
  }

  // The slot of `key`, or the empty one where it would go (there is always one).
  static std::size_t Find(const std::vector<Slot>& slots, uint64_t key) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = key & mask;
    while (slots[at].key != 0 && slots[at].key != key) at = (at + 1) & mask;
    return at;
  }

  void Grow() {
    std::vector<Slot> grown(slots_.empty() ? 64 : 2 * slots_.size());
    for (const Slot& slot : slots_) {
      if (slot.key != 0) grown[Find(grown, slot.key)] = slot;
    }
    slots_.swap(grown);
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace vq::batch
