#pragma once
// The transform block: what the movie library receives to place one character.

#include <array>
#include <cstdint>

/// Eighteen integers in the library's fixed order: scale, rotation, translation in movie
/// pixels, colour add terms and colour multiply terms (255 = unchanged), each group behind
/// its presence flag.
struct TxfmBlock {
  int32_t hasScale = 0;
  int32_t scaleX = 0;
  int32_t scaleY = 0;
  int32_t hasRotate = 0;
  int32_t rotateSkew0 = 0;
  int32_t rotateSkew1 = 0;
  int32_t translateX = 0;
  int32_t translateY = 0;
  int32_t hasAdd = 0;
  int32_t addR = 0;
  int32_t addG = 0;
  int32_t addB = 0;
  int32_t addA = 0;
  int32_t hasMult = 0;
  int32_t multR = 0;
  int32_t multG = 0;
  int32_t multB = 0;
  int32_t multA = 0;

  bool operator==(const TxfmBlock&) const = default;
};

/// The block as the library takes it: its integers in field order.
inline std::array<int32_t, 18> ToInts(const TxfmBlock& b) {
  return {b.hasScale,   b.scaleX,     b.scaleY, b.hasRotate, b.rotateSkew0, b.rotateSkew1,
          b.translateX, b.translateY, b.hasAdd, b.addR,      b.addG,        b.addB,
          b.addA,       b.hasMult,    b.multR,  b.multG,     b.multB,       b.multA};
}
