/*
 * Converts the integers of the calling API into SWF units: pixels to twips, percentages to 16.16
 * scales, 0..255 colour terms to 8.8 multipliers, and frames per second to an 8.8 rate. Each
 * conversion clamps instead of failing, so any int32 input gives an encodable value.
 * PlacementFromBlock reads an 18-value block of flags and values into a Placement and leaves out
 * colour transforms that would change nothing.
 */
#include "swf/movie_units.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

// Colour terms have a 4-bit field for their width: at most 15 bits.
constexpr int32_t kMaxColorTerm = (1 << 14) - 1;
// Together with the maximum, this gives -16384..16383, a range that fits 15 signed bits.
constexpr int32_t kMinColorTerm = -(1 << 14);

int32_t ClampToCoordinate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, kMinTwips, kMaxTwips));
}

Fixed16 PercentToFixed16(int32_t percent) {
  // For example, 50 percent gives 32768 and 100 gives 65536.
  const double fixed = std::round(static_cast<double>(percent) * 65536.0 / 100.0);
  return static_cast<Fixed16>(std::clamp<double>(fixed, kMinTwips, kMaxTwips));
}

Fixed8 MultiplyTerm(int32_t term) {
  // 255 is full intensity in the calls, 256 in the file.
  const double fixed = std::round(static_cast<double>(term) * 256.0 / 255.0);
  // For example, 255 gives 256, 128 gives round(128.502) = 129, and 0 gives 0.
  return static_cast<Fixed8>(std::clamp<double>(fixed, kMinColorTerm, kMaxColorTerm));
}

int16_t AddTerm(int32_t term) {
  return static_cast<int16_t>(std::clamp(term, kMinColorTerm, kMaxColorTerm));
}

}  // namespace

Twips StageLength(int32_t pixels) {
  // The largest pixel count whose twips still fit kMaxTwips. A zero or negative size becomes 1
  // pixel.
  const int32_t maxPixels = kMaxTwips / Twips::kPerPixel;
  return Twips::FromPixels(std::clamp(pixels, 1, maxPixels));
}

// For example, 30 fps gives 7680. 200 fps would give 51200 and is clamped to 32767. 0 or less
// gives 1, that is 1/256.
uint16_t FrameRate8_8(int32_t framesPerSecond) {
  // Players read the rate as signed (Ruffle shows 0xFFFF as -1/256 frames per second), so the
  // top bit stays clear.
  return static_cast<uint16_t>(std::clamp<int64_t>(int64_t{framesPerSecond} * 256, 1, 0x7FFF));
}

Placement PlacementFromBlock(std::span<const int32_t, 18> block) {
  // The block's layout, one int32 each: flags are non-zero when their group applies.
  enum : std::size_t {
    kHasScale,
    kScaleX,
    kScaleY,
    kHasRotate,
    kRotateSkew0,
    kRotateSkew1,
    kTranslateX,
    kTranslateY,
    kHasAdd,
    kAddR,
    kAddG,
    kAddB,
    kAddA,
    kHasMult,
    kMultR,
    kMultG,
    kMultB,
    kMultA
  };
  Placement placement;
  Matrix& matrix = placement.matrix;
  // A zero flag leaves the scale and rotation terms at Placement's defaults.
  if (block[kHasScale] != 0) {
    matrix.scaleX = PercentToFixed16(block[kScaleX]);
    matrix.scaleY = PercentToFixed16(block[kScaleY]);
  }
  if (block[kHasRotate] != 0) {
    matrix.rotateSkew0 = PercentToFixed16(block[kRotateSkew0]);
    matrix.rotateSkew1 = PercentToFixed16(block[kRotateSkew1]);
  }
  // Multiplied in 64 bits, so an int32 extreme times 20 is clamped before it can overflow.
  matrix.translateX = Twips{ClampToCoordinate(int64_t{block[kTranslateX]} * Twips::kPerPixel)};
  matrix.translateY = Twips{ClampToCoordinate(int64_t{block[kTranslateY]} * Twips::kPerPixel)};

  ColorTransform& colors = placement.colorTransform;
  if (block[kHasMult] != 0) {
    const std::array<Fixed8, 4> mult{MultiplyTerm(block[kMultR]), MultiplyTerm(block[kMultG]),
                                     MultiplyTerm(block[kMultB]), MultiplyTerm(block[kMultA])};
    // All four at 256, for example 255 in each call term, is the identity. It stays unset, so
    // Movie sees an unchanged transform and writes none.
    if (mult != std::array<Fixed8, 4>{256, 256, 256, 256}) colors.mult = mult;
  }
  if (block[kHasAdd] != 0) {
    const std::array<int16_t, 4> add{AddTerm(block[kAddR]), AddTerm(block[kAddG]),
                                     AddTerm(block[kAddB]), AddTerm(block[kAddA])};
    // An add of all zeros changes nothing and likewise stays unset.
    if (add != std::array<int16_t, 4>{0, 0, 0, 0}) colors.add = add;
  }
  return placement;
}

}  // namespace swf
