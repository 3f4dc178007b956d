#pragma once
// Small helpers for the effect generator tests.

#include "engine/actions.h"
#include "engine/effects.h"

#include <cstdint>
#include <vector>

namespace vq::engine {

constexpr int32_t kOriginX = 100;
constexpr int32_t kOriginY = 40;

/// A laid-out text of charCount characters at a fixed origin.
inline EffectContext Context(int32_t charCount, Random* random = nullptr) {
  EffectContext context;
  context.charCount = charCount;
  context.originX = kOriginX;
  context.originY = kOriginY;
  context.random = random;
  return context;
}

/// The actions of one character, in list order.
inline ActionList ActionsOf(const ActionList& list, int32_t charIndex) {
  ActionList own;
  for (const CharAction& action : list) {
    if (action.charIndex == charIndex) own.push_back(action);
  }
  return own;
}

inline std::vector<int32_t> FramesOf(const ActionList& actions) {
  std::vector<int32_t> frames;
  for (const CharAction& action : actions) frames.push_back(action.frame);
  return frames;
}

/// Frames never fall along the list, and within one frame the characters ascend: the order
/// in which forward-only playback shows every action in its own frame.
inline bool InPlaybackOrder(const ActionList& list) {
  for (size_t k = 1; k < list.size(); ++k) {
    const CharAction& a = list[k - 1];
    const CharAction& b = list[k];
    if (a.frame > b.frame) return false;
    if (a.frame == b.frame && a.charIndex > b.charIndex) return false;
  }
  return true;
}

}  // namespace vq::engine
