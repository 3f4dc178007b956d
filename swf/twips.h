#pragma once
// Units of the SWF format: twips for lengths, fixed-point numbers for scales and rates.

#include <cstdint>

namespace swf {

/// A twip is 1/20 of a pixel, the unit of every coordinate in a movie.
struct Twips {
  int32_t value = 0;

  static constexpr int32_t kPerPixel = 20;
  static constexpr Twips FromPixels(int32_t pixels) { return Twips{pixels * kPerPixel}; }

  constexpr bool operator==(const Twips&) const = default;
};

/// A character id of a definition tag (DefineShape).
using CharacterId = uint16_t;

/// A depth of the display list; one character stands at each depth.
using Depth = uint16_t;

}  // namespace swf
