/*
 * Seeds the shared state from the clock, then draws bounded numbers by stepping a 32-bit linear
 * congruential generator.
 */
#include "engine/random.h"

#include <chrono>

namespace vq::engine {

void SeedRandom(Random& random) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceMidnight = now - floor<days>(now);
  random.randomState = static_cast<uint32_t>(duration_cast<milliseconds>(sinceMidnight).count());
}

int32_t RandomBelow(Random& random, int32_t n) {
  random.randomState = random.randomState * 134775813u + 1u;
  // The high 32 bits of n × state fall in 0 to n - 1; for example, state 2^31 with n 10 gives 5.
  const uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(n)) * random.randomState;
  return static_cast<int32_t>(product >> 32);
}

}  // namespace vq::engine
