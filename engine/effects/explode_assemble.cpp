// "Explode" and "Assemble": every character flies along a straight line of its own, with a
// random velocity, fading as it goes; "Assemble" is the same flight played backwards. All the
// characters fly at once, so the order they are read in plays no part: they are walked as
// they stand on the line.

#include "engine/effects.h"
#include "engine/effects/effect_support.h"

#include <vector>

namespace vq::engine {

using namespace detail;

namespace {

/// One character in flight: where it stands now and how far it moves per step.
struct Flight {
  int32_t x = 0;
  int32_t y = 0;
  int32_t vx = 0;
  int32_t vy = 0;
};

/// What sets one flight apart: how fast the characters go, where their fade starts, and which
/// way the flight is played.
struct FlightPlan {
  bool fade;
  int32_t velocityRange;  // the spread of each velocity component (see DrawVelocity)
  int32_t fadeFrom;       // steps the fade is ahead of the flight
  bool inward;            // played backwards: the characters come to rest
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

/// Moves every character frameCount velocity steps out, one action per character and step,
/// in frames startFrame, startFrame + 1, ...: outward the first step comes first, inward (the
/// flight played backwards) the last. Step s (from 1) stands s velocity steps from rest and
/// fades to 255 + Round((s - 1 + fadeFrom) × -(255 / frameCount)), the product carried with a
/// 64-bit significand so that 5 of 50 gives 230, not 229. Either way the actions come in frame
/// order and, within a frame, in ascending character order, as forward-only playback needs.
void Fly(const EffectContext& context, int32_t startFrame, int32_t frameCount, ActionSink& actions,
         const FlightPlan& plan) {
  if (context.charCount < 1) return;
  const std::vector<Flight> flights = Launch(context, plan.velocityRange);
  const double slope = -(255.0 / frameCount);
  TxfmRec record = FlightRecord(plan.fade);
  ReserveActions(actions, context.charCount, frameCount);
  for (int32_t move = 0; move < frameCount; ++move) {
    const int64_t steps = plan.inward ? frameCount - move : move + 1;
    const int32_t frame = startFrame + move;
    if (plan.fade) {
      record.multA = 255 + RoundProduct(static_cast<int32_t>(steps - 1 + plan.fadeFrom), slope);
    }
    for (int32_t i = 0; i < context.charCount; ++i) {
      const Flight& flight = flights[static_cast<size_t>(i)];
      // Positions wrap as 32-bit integers do, as a running sum of the steps would.
      record.x = static_cast<int32_t>(static_cast<uint32_t>(flight.x) +
                                      static_cast<uint32_t>(steps * flight.vx));
      record.y = static_cast<int32_t>(static_cast<uint32_t>(flight.y) +
                                      static_cast<uint32_t>(steps * flight.vy));
      actions.Add({i, frame, record});
    }
  }
}

}  // namespace

void EffectExplode(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                   ActionSink& actions, bool fade) {
  Fly(context, startFrame, frameCount, actions,
      {.fade = fade, .velocityRange = 10, .fadeFrom = 0, .inward = false});
}

void EffectAssemble(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                    ActionSink& actions, bool fade) {
  Fly(context, startFrame, frameCount, actions,
      {.fade = fade, .velocityRange = 8, .fadeFrom = 1, .inward = true});
}

}  // namespace vq::engine
