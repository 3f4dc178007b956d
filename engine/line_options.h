#pragma once
// How the lines of a text stand in the movie.

#include <cstdint>

namespace vq::engine {

/// Where each line stands between the movie's left and right edges.
enum class LineAlign : uint8_t { kLeft, kCenter, kRight };

/// The shortest and longest line pitch, in multiples of the font's line height.
inline constexpr double kMinLineSpacing = 0.5;
inline constexpr double kMaxLineSpacing = 5.0;

struct LineOptions {
  LineAlign align = LineAlign::kCenter;
  double spacing = 1.0;  // from one line's top to the next, in multiples of the line height
  bool wrap = false;  // lines wider than the movie (less its margins) broken where Unicode allows

  bool operator==(const LineOptions&) const = default;
};

}  // namespace vq::engine
