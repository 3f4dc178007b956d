#pragma once
// Helpers shared by the effect generators; not part of the engine's interface.

#include "engine/actions.h"
#include "engine/effects.h"
#include "engine/random.h"
#include "engine/rounding.h"

#include <cstdint>
#include <stdexcept>

namespace effects_detail {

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

/// frameCount / charCount, the frames between two characters that come in one after another.
inline double SpacingRatio(int32_t frameCount, int32_t charCount) {
  return static_cast<double>(frameCount) / charCount;
}

/// The frame in which character i of an evenly spaced text comes in.
inline int32_t SpacedFrame(int32_t startFrame, int32_t i, double ratio) {
  return startFrame + RoundProduct(i, ratio);
}

}  // namespace effects_detail
