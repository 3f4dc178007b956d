#pragma once
// The eight effect generators. Each hands its actions to a sink and touches nothing else.

#include "engine/actions.h"
#include "engine/random.h"

#include <cstdint>
#include <span>

namespace vq::engine {

/// The Randomizer's jitter where no window gives one: the interface font's point size.
inline constexpr int32_t kDefaultJitterSize = 8;

/// What the generators read: the laid-out text, the random generator and the jitter size.
struct EffectContext {
  int32_t charCount = 0;
  int32_t originX = 0;
  int32_t originY = 0;
  Random* random = nullptr;                 // drawn from by Explode, Assemble and Randomizer
  int32_t jitterSize = kDefaultJitterSize;  // Randomizer: the interface font's point size
  // Typewriter and Roller: the characters in the order they are read (see TextLayout); empty
  // when the line reads left to right, else one index per character.
  std::span<const int32_t> readingOrder;
  // The waves: the lines (see TextLayout), each swept on its own; empty for one line.
  std::span<const TextLine> lines;
};

void EffectExplode(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                   ActionSink& actions, bool fade);
void EffectAssemble(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                    ActionSink& actions, bool fade);
void EffectRoller(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                  ActionSink& actions);
void EffectTypewriter(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                      ActionSink& actions, bool fade);
void EffectRandomizer(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                      ActionSink& actions, bool fade);
void EffectWave(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                ActionSink& actions);
void EffectWaveTwo(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                   ActionSink& actions);
void EffectWaveThree(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                     ActionSink& actions);

}  // namespace vq::engine
