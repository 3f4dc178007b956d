#pragma once
// Values the renderer made once and may need again, under keys of whole numbers, held to a
// budget of bytes: the least recently used go first.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace vq::render {

/// What a value is made from, as whole numbers: equal keys make equal values.
using CacheKey = std::vector<int64_t>;

template <class Value>
class RecentCache {
 public:
  /// Keeps values of at most `budget` bytes in all (their own count, with their keys'); 0
  /// keeps none.
  explicit RecentCache(std::size_t budget) : budget_(budget) {}

  struct Found {
    const Value* value;  // null when none is kept under the key
    // Only for a key with no value: it was asked for a short while ago too, so a value made
    // for it is likely to be asked for again.
    bool again;
  };
  /// The value kept under `key`, now the most recently used.
  Found Find(const CacheKey& key) {
    if (budget_ == 0) return {nullptr, false};
    const uint64_t hash = HashOf(key);
    if (const auto at = byHash_.find(hash); at != byHash_.end() && at->second->key == key) {
      entries_.splice(entries_.begin(), entries_, at->second);
      return {&at->second->value, false};
    }
    // A small table of the latest misses' hashes, each in a slot of its own: a key missed
    // once is not worth the copy, one missed twice is.
    uint64_t& slot = missed_[hash % kMissesHeld];
    const bool again = slot == hash;
    slot = hash;
    return {nullptr, again};
  }

  /// Keeps `value`, of `bytes` bytes, under `key` as the most recently used, letting the least
  /// recently used go until all fit the budget. A value larger than the budget is not kept.
  void Keep(const CacheKey& key, Value value, std::size_t bytes) {
    bytes += key.size() * sizeof(int64_t) + kEntryOverhead;
    if (bytes > budget_) return;
    const uint64_t hash = HashOf(key);
    if (const auto at = byHash_.find(hash); at != byHash_.end()) Drop(at->second);
    while (bytes_ + bytes > budget_) Drop(std::prev(entries_.end()));
    entries_.push_front({hash, key, std::move(value), bytes});
    byHash_[hash] = entries_.begin();
    bytes_ += bytes;
  }

  /// The bytes the kept values and their keys take, never above the budget.
  std::size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    uint64_t hash;
    CacheKey key;
    Value value;
    std::size_t bytes;
  };
  // What an entry costs beyond its key and value: its list node, its place in the index.
  static constexpr std::size_t kEntryOverhead = sizeof(Entry) + 64;
  static constexpr std::size_t kMissesHeld = 4093;

  static uint64_t HashOf(const CacheKey& key) {
    uint64_t hash = 0x9E3779B97F4A7C15u ^ key.size();
    for (const int64_t word : key) {
      hash = (hash ^ static_cast<uint64_t>(word)) * 0xFF51AFD7ED558CCDu;
      hash ^= hash >> 32;
    }
    return hash;
  }

  void Drop(typename std::list<Entry>::iterator entry) {
    bytes_ -= entry->bytes;
    byHash_.erase(entry->hash);
    entries_.erase(entry);
  }

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // the most recently used first
  std::unordered_map<uint64_t, typename std::list<Entry>::iterator> byHash_;
  std::vector<uint64_t> missed_ = std::vector<uint64_t>(kMissesHeld, 0);
};

}  // namespace vq::render
