#pragma once
// Rounding as the animation's numbers need it.

#include <cmath>
#include <cstdint>

namespace vq::engine {

/// Round: the nearest integer, an exact half going to the even neighbour.
inline int64_t RoundHalfEven(long double value) { return std::llrint(value); }

/// Round(n × ratio), the product formed with a 64-bit significand (x86-64 long double) and
/// rounded once, so that the ratio's own representation error decides the halves: with
/// ratio 0.33 (just above a third of 0.99), 50 × 0.33 rounds to 17.
inline int32_t RoundProduct(int64_t n, double ratio) {
  return static_cast<int32_t>(RoundHalfEven(static_cast<long double>(n) * ratio));
}

}  // namespace vq::engine
