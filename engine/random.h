#pragma once
// The program's one random generator: a 32-bit linear congruential generator.

#include <cstdint>

namespace vq::engine {

/// The generator's state; 0 until seeded.
struct Random {
  uint32_t randomState = 0;
};

/// Seeds the state with the milliseconds since midnight UTC.
void SeedRandom(Random& random);

/// A number from 0 to n - 1 (n at least 1); advances the state by one step.
int32_t RandomBelow(Random& random, int32_t n);

}  // namespace vq::engine
