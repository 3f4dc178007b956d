// "Explode" and "Assemble": every character flies along a straight line of its own, with a
// random velocity, fading as it goes; "Assemble" is the same flight played backwards.

#include "engine/effects.h"
#include "engine/effects/effect_support.h"

#include <algorithm>
#include <vector>

using namespace effects_detail;

namespace {

/// One character in flight: where it stands now and how far it moves per step.
struct Flight {
  int32_t x = 0;
  int32_t y = 0;
  int32_t vx = 0;
  int32_t vy = 0;
};

/// A velocity component from -range/2 to range/2 - 1, never 0: a draw of 0 becomes 1, so 1
/// comes twice as often as any other value.
int32_t DrawVelocity(Random& random, int32_t range) {
  const int32_t velocity = RandomBelow(random, range) - range / 2;
  return velocity == 0 ? 1 : velocity;
}

/// Every character at rest with its velocity; all the draws come before the first action,
/// x then y of character 0, then of character 1, and so on.
std::vector<Flight> Launch(const EffectContext& context, int32_t range) {
  Random& random = EffectRandom(context);
  std::vector<Flight> flights(static_cast<size_t>(context.charCount));
  for (Flight& flight : flights) {
    flight.x = context.originX;
    flight.y = context.originY;
    flight.vx = DrawVelocity(random, range);
    flight.vy = DrawVelocity(random, range);
  }
  return flights;
}

TxfmRec FlightRecord(bool fade) {
  TxfmRec record;
  record.scaleX = 100;
  record.scaleY = 100;
  if (fade) {
    record.hasAdd = true;
    record.hasMult = true;
    record.multR = 255;
    record.multG = 255;
    record.multB = 255;
  }
  return record;
}

/// Moves every character frameCount velocity steps out, one action per character and step.
/// Step s (numbered from firstStep) has the fade level 255 + Round(s × -(255 / frameCount)),
/// the product carried with a 64-bit significand so that step 5 of 50 gives 230, not 229.
/// frameOfStep gives the frame of each step.
template <typename FrameOfStep>
void Fly(const EffectContext& context, int32_t frameCount, ActionList& list, bool fade,
         int32_t range, int32_t firstStep, FrameOfStep frameOfStep) {
  if (context.charCount < 1) return;
  std::vector<Flight> flights = Launch(context, range);
  const double slope = -(255.0 / frameCount);
  TxfmRec record = FlightRecord(fade);
  ReserveActions(list, context.charCount, frameCount);
  for (int32_t move = 0; move < frameCount; ++move) {
    const int32_t step = firstStep + move;
    const int32_t frame = frameOfStep(step);
    if (fade) record.multA = 255 + RoundProduct(step, slope);
    for (int32_t i = 0; i < context.charCount; ++i) {
      Flight& flight = flights[static_cast<size_t>(i)];
      flight.x += flight.vx;
      flight.y += flight.vy;
      record.x = flight.x;
      record.y = flight.y;
      list.push_back({i, frame, record});
    }
  }
}

}  // namespace

void EffectExplode(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                   ActionList& list, bool fade) {
  Fly(context, frameCount, list, fade, 10, 0, [&](int32_t step) { return startFrame + step; });
}

void EffectAssemble(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                    ActionList& list, bool fade) {
  Fly(context, frameCount, list, fade, 8, 1,
      [&](int32_t step) { return startFrame + frameCount - step; });
  // The steps run outward with falling frames; playback only moves forward, so the list goes
  // in frame order. Stable, so each frame keeps its characters in ascending order.
  std::stable_sort(
      list.begin(), list.end(),
      [](const FactionTxfmChar& a, const FactionTxfmChar& b) { return a.frame < b.frame; });
}
