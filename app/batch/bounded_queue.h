#pragma once
// A queue of at most a few items between one producer and many consumers: the producer waits
// while it is full, so the rows read ahead stay few however long the table is.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace vq::batch {

template <typename Item>
class BoundedQueue {
 public:
  explicit BoundedQueue(std::size_t capacity) : capacity_(capacity) {}

  /// Waits for room, then adds item.
  void Push(Item item) {
    std::unique_lock lock(mutex_);
    roomLeft_.wait(lock, [this] { return items_.size() < capacity_; });
    items_.push_back(std::move(item));
    itemReady_.notify_one();
  }

  /// The next item, waiting for one; none once the queue is closed and empty.
  std::optional<Item> Pop() {
    std::unique_lock lock(mutex_);
    itemReady_.wait(lock, [this] { return !items_.empty() || closed_; });
    if (items_.empty()) return std::nullopt;
    Item item = std::move(items_.front());
    items_.pop_front();
    roomLeft_.notify_one();
    return item;
  }

  /// No item comes after the ones queued.
  void Close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    itemReady_.notify_all();
  }

 private:
  std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable roomLeft_;
  std::condition_variable itemReady_;
  std::deque<Item> items_;
  bool closed_ = false;
};

}  // namespace vq::batch
