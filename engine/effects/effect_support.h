#pragma once
// Helpers shared by the effect generators; not part of the engine's interface.

#include "engine/actions.h"
#include "engine/effects.h"
#include "engine/random.h"
#include "engine/rounding.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq::engine::detail {

/// Announces perChar actions for each of charCount characters, computed without overflow; a
/// list that cannot hold that many fails as std::length_error.
inline void ReserveActions(ActionSink& actions, int64_t charCount, int64_t perChar) {
  if (charCount <= 0 || perChar <= 0) return;
  actions.Expect(static_cast<size_t>(charCount) * static_cast<size_t>(perChar));
}

/// The generator the effect draws from; a context without one is a programming error that
/// would otherwise crash on the first draw.
inline Random& EffectRandom(const EffectContext& context) {
  if (context.random == nullptr) {
    throw std::invalid_argument("the effect needs a random generator");
  }
  return *context.random;
}

/// The characters in the order they are read: readingOrder, or left to right where it is
/// empty. An order that does not name each character once is a programming error that would
/// otherwise leave characters out or read past the text.
inline std::vector<int32_t> CharactersInReadingOrder(const EffectContext& context) {
  const auto count = static_cast<size_t>(std::max(context.charCount, 0));
  std::vector<int32_t> order(count);
  if (context.readingOrder.empty()) {
    std::iota(order.begin(), order.end(), 0);
    return order;
  }
  std::vector<bool> named(count, false);
  bool once = context.readingOrder.size() == count;
  for (size_t k = 0; once && k < count; ++k) {
    const int32_t i = context.readingOrder[k];
    once = i >= 0 && static_cast<size_t>(i) < count && !named[static_cast<size_t>(i)];
    if (once) named[static_cast<size_t>(i)] = true;
    order[k] = i;
  }
  if (!once) {
    throw std::invalid_argument("the reading order must name each of the " + std::to_string(count) +
                                " characters once");
  }
  return order;
}

/// frameCount / charCount, the frames between two characters that come in one after another.
inline double SpacingRatio(int32_t frameCount, int32_t charCount) {
  return static_cast<double>(frameCount) / charCount;
}

/// The frame in which character i of an evenly spaced text comes in.
inline int32_t SpacedFrame(int32_t startFrame, int32_t i, double ratio) {
  return startFrame + RoundProduct(i, ratio);
}

}  // namespace vq::engine::detail
