// "Typewriter", "Randomizer" and "Roller": every character stays at or near its resting place;
// what varies is when it comes in, its size, or a small random jitter. Typewriter and Roller
// bring the characters in as they are read, a right-to-left run from its right end;
// Randomizer moves them all at once, so it walks them as they stand.

#include "engine/effects.h"
#include "engine/effects/effect_support.h"

#include <algorithm>
#include <climits>  // INT32_MAX
#include <stdexcept>
#include <string>
#include <vector>

namespace vq::engine {

using namespace detail;

namespace {

/// The record at rest at normal size: what every effect here starts from.
TxfmRec RestingRecord(const EffectContext& context) {
  TxfmRec record;
  record.scaleX = 100;
  record.scaleY = 100;
  record.x = context.originX;
  record.y = context.originY;
  return record;
}

/// The largest number of shrinking steps, up to 5, that still ends by endFrame.
int32_t RollerSteps(int32_t baseFrame, int32_t endFrame, int32_t previous) {
  for (int32_t steps = 5; steps >= 1; --steps) {
    if (static_cast<int64_t>(baseFrame) + steps <= endFrame) return steps;
  }
  // Only a character that comes in at or after the end: it repeats its neighbour's count.
  return previous;
}

}  // namespace

void EffectTypewriter(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                      ActionSink& actions, bool /*fade: the characters simply appear*/) {
  if (context.charCount < 1) return;
  TxfmRec record = RestingRecord(context);
  // A multiply transform that changes nothing.
  record.hasMult = true;
  record.multR = 255;
  record.multG = 255;
  record.multB = 255;
  record.multA = 255;
  const std::vector<int32_t> reading = CharactersInReadingOrder(context);
  const double ratio = SpacingRatio(frameCount, context.charCount);
  ReserveActions(actions, context.charCount, 1);
  for (int32_t k = 0; k < context.charCount; ++k) {
    actions.Add({reading[static_cast<size_t>(k)], SpacedFrame(startFrame, k, ratio), record});
  }
}

void EffectRandomizer(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                      ActionSink& actions, bool /*fade: the characters keep their colour*/) {
  if (context.charCount < 1) return;
  const int32_t jitter = context.jitterSize;
  if (jitter < 1 || jitter > INT32_MAX / 2) {
    throw std::invalid_argument("the jitter size must be from 1 to " +
                                std::to_string(INT32_MAX / 2) + " pixels, not " +
                                std::to_string(jitter));
  }
  Random& random = EffectRandom(context);
  const int32_t span = 2 * jitter;
  TxfmRec record = RestingRecord(context);
  ReserveActions(actions, context.charCount, static_cast<int64_t>(frameCount) + 1);
  for (int32_t pass = 0; pass < frameCount; ++pass) {
    for (int32_t i = 0; i < context.charCount; ++i) {
      record.x = context.originX + RandomBelow(random, span) - jitter;
      record.y = context.originY + RandomBelow(random, span) - jitter;
      actions.Add({i, startFrame + pass, record});
    }
  }
  // Everything snaps to rest one frame after the last pass's frame is over, so the last
  // random positions stand for two frames.
  record = RestingRecord(context);
  for (int32_t i = 0; i < context.charCount; ++i) {
    actions.Add({i, startFrame + frameCount + 1, record});
  }
}

void EffectRoller(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                  ActionSink& actions) {
  if (context.charCount < 1) return;
  TxfmRec record = RestingRecord(context);
  const std::vector<int32_t> reading = CharactersInReadingOrder(context);
  const double ratio = SpacingRatio(frameCount, context.charCount);
  const int32_t endFrame = startFrame + frameCount;
  ActionList own;  // held back to be handed on in frame order
  ReserveActions(own, context.charCount, 6);
  int32_t steps = 1;  // what a character that comes in at the very end inherits
  for (int32_t k = 0; k < context.charCount; ++k) {
    const int32_t baseFrame = SpacedFrame(startFrame, k, ratio);
    steps = RollerSteps(baseFrame, endFrame, steps);
    // Enters enlarged and shrinks by 10 % per frame to its normal size.
    for (int32_t j = 0; j <= steps; ++j) {
      record.scaleX = (steps - j) * 10 + 100;
      record.scaleY = record.scaleX;
      own.push_back({reading[static_cast<size_t>(k)], baseFrame + j, record});
    }
  }
  // Over 50 frames, from 11 characters on, a character comes in before the one read before it
  // has finished. Playback only moves forward, so the actions go in frame order, that each
  // plays in its own frame; within a frame the characters keep their reading order.
  std::stable_sort(own.begin(), own.end(),
                   [](const CharAction& a, const CharAction& b) { return a.frame < b.frame; });
  actions.Expect(own.size());
  for (const CharAction& action : own) actions.Add(action);
}

}  // namespace vq::engine
