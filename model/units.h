#pragma once
// The units a movie is made of, as a player reads them: twips for lengths, fixed-point
// numbers for scales and colour terms, 8-bit colours.

#include <array>
#include <cstdint>
#include <optional>

namespace vq::model {

/// Largest magnitude of a coordinate: signed bit fields have at most 31 bits.
inline constexpr int32_t kMaxTwips = (1 << 30) - 1;
inline constexpr int32_t kMinTwips = -(1 << 30);

/// A twip is 1/20 of a pixel, the unit of every coordinate in a movie.
struct Twips {
  int32_t value = 0;

  static constexpr int32_t kPerPixel = 20;
  static constexpr Twips FromPixels(int32_t pixels) { return Twips{pixels * kPerPixel}; }
  constexpr double pixels() const { return static_cast<double>(value) / kPerPixel; }

  constexpr bool operator==(const Twips&) const = default;
};

/// 16.16 fixed-point: 65536 is 1.0.
using Fixed16 = int32_t;
/// 8.8 fixed-point: 256 is 1.0.
using Fixed8 = int16_t;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  auto operator<=>(const Rgba&) const = default;
};

/// An affine transform from shape space to stage space:
///   x' = scaleX * x + rotateSkew1 * y + translateX
///   y' = rotateSkew0 * x + scaleY * y + translateY
struct Matrix {
  Fixed16 scaleX = 1 << 16;
  Fixed16 scaleY = 1 << 16;
  Fixed16 rotateSkew0 = 0;
  Fixed16 rotateSkew1 = 0;
  Twips translateX, translateY;
  bool operator==(const Matrix&) const = default;
};

/// A colour transform with alpha: channel * mult / 256 + add, clamped to 0..255, in the order
/// red, green, blue, alpha. An absent group leaves the channels unchanged.
struct ColorTransform {
  std::optional<std::array<Fixed8, 4>> mult;
  std::optional<std::array<int16_t, 4>> add;
  bool operator==(const ColorTransform&) const = default;
};

/// A character's whole placement: where and how large it stands, and its colour change.
struct Placement {
  Matrix matrix;
  ColorTransform colorTransform;  // both groups absent: the character's own colours
  bool operator==(const Placement&) const = default;
};

}  // namespace vq::model
