#pragma once
// The eight effect generators. Each hands its actions to a sink and touches nothing else.

#include "engine/actions.h"
#include "engine/random.h"

#include <cstdint>

/// What the generators read: the laid-out text, the random generator and the jitter size.
struct EffectContext {
  int32_t charCount = 0;
  int32_t originX = 0;
  int32_t originY = 0;
  Random* random = nullptr;  // drawn from by Explode, Assemble and Randomizer
  int32_t jitterSize = 8;    // Randomizer: the interface font's point size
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
