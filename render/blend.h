#pragma once
// Pixel arithmetic of "source over" in premultiplied RGBA, two channels of a pixel at a time in
// the 16-bit halves of a word.

#include <cstdint>
#include <cstring>

namespace vq::render {

/// A pixel's four bytes as one word, in memory's order whatever the machine's.
inline uint32_t Word(const uint8_t* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}

/// Two of a pixel's channels, every other byte of its word, each widened to 16 bits.
inline constexpr uint32_t kEveryOtherByte = 0x00FF00FF;

/// x / 255 rounded, for x up to 255 * 255: in each of the two 16-bit halves of a word at once
/// (a single value sits in the lower half).
inline uint32_t Div255(uint32_t x) {
  x += 0x00800080;
  return ((x + ((x >> 8) & kEveryOtherByte)) >> 8) & kEveryOtherByte;
}

/// The pixel at `p` under `color` (a word of an opaque pixel) at opacity `alpha` (0..255).
inline void Blend(uint8_t* p, uint32_t color, uint32_t alpha) {
  const uint32_t keep = 255 - alpha;
  const uint32_t under = Word(p);
  const uint32_t even =
      Div255((color & kEveryOtherByte) * alpha + (under & kEveryOtherByte) * keep);
  const uint32_t odd =
      Div255(((color >> 8) & kEveryOtherByte) * alpha + ((under >> 8) & kEveryOtherByte) * keep);
  const uint32_t blended = even | odd << 8;
  std::memcpy(p, &blended, 4);
}

/// The pixel at `p` under a premultiplied source given as its channels' pairs: red and blue in
/// `even`, green and alpha in `odd` (as kEveryOtherByte picks them from a word).
inline void BlendPremultiplied(uint8_t* p, uint32_t even, uint32_t odd) {
  const uint32_t keep = 255 - (odd >> 16);
  const uint32_t under = Word(p);
  const uint32_t blended = (even + Div255((under & kEveryOtherByte) * keep)) |
                           (odd + Div255(((under >> 8) & kEveryOtherByte) * keep)) << 8;
  std::memcpy(p, &blended, 4);
}

}  // namespace vq::render
