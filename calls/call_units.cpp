/*
 * Turns the movie library calls' integers into model units, holding each value at the nearest end
 * of the range its field stores rather than letting it wrap. StageLength and FrameRate8_8 serve
 * the movie's header. PlacementFromBlock reads one transform block: scales and rotation only when
 * their flag is set, translation always, and colour terms only when set and different from the
 * identity, so an unchanged colour keeps the model's default transform.
 */
#include "calls/call_units.h"

#include <algorithm>
#include <cmath>

namespace vq::calls {

using model::Fixed16;
using model::Fixed8;
using model::Twips;
namespace {

// Colour terms have a 4-bit field for their width: at most 15 bits.
constexpr int32_t kMaxColorTerm = (1 << 14) - 1;
// With kMaxColorTerm this spans -16384..16383, the values a signed 15-bit field holds.
constexpr int32_t kMinColorTerm = -(1 << 14);

// Takes a 64-bit twip value so a pixel count already multiplied by Twips::kPerPixel is held in
// range instead of overflowing int32.
int32_t ClampToCoordinate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, model::kMinTwips, model::kMaxTwips));
}

// 100 percent is 65536, 1.0 in 16.16 fixed point: 50 gives 32768 and -25 gives -16384; the result
// is held within the coordinate bounds.
Fixed16 PercentToFixed16(int32_t percent) {
  const double fixed = std::round(static_cast<double>(percent) * 65536.0 / 100.0);
  return static_cast<Fixed16>(std::clamp<double>(fixed, model::kMinTwips, model::kMaxTwips));
}

// Rescales so 255 becomes 256 and 0 stays 0; 128 gives round(128.502) = 129.
Fixed8 MultiplyTerm(int32_t term) {
  // 255 is full intensity in the calls, 256 in the file.
  const double fixed = std::round(static_cast<double>(term) * 256.0 / 255.0);
  return static_cast<Fixed8>(std::clamp<double>(fixed, kMinColorTerm, kMaxColorTerm));
}

// Add terms are taken unscaled, only held within the colour-term range.
int16_t AddTerm(int32_t term) {
  return static_cast<int16_t>(std::clamp(term, kMinColorTerm, kMaxColorTerm));
}

}  // namespace

// The integer division keeps FromPixels(maxPixels) within kMaxTwips; zero or negative sizes become
// 1 pixel.
Twips StageLength(int32_t pixels) {
  const int32_t maxPixels = model::kMaxTwips / Twips::kPerPixel;
  return Twips::FromPixels(std::clamp(pixels, 1, maxPixels));
}

// Multiplied in 64 bits so large rates cannot overflow before the clamp: 25 gives 6400 (0x1900), 0
// or less gives 1, and 128 or more gives 0x7FFF.
uint16_t FrameRate8_8(int32_t framesPerSecond) {
  // Players read the rate as signed (Ruffle shows 0xFFFF as -1/256 frames per second), so the
  // top bit stays clear.
  return static_cast<uint16_t>(std::clamp<int64_t>(int64_t{framesPerSecond} * 256, 1, 0x7FFF));
}

// A zero flag leaves that pair of matrix terms at the Matrix default.
model::Placement PlacementFromBlock(std::span<const int32_t, FLASH_TXFM_BLOCK_SIZE> block) {
  model::Placement placement;
  model::Matrix& matrix = placement.matrix;
  if (block[FLASH_TXFM_HAS_SCALE] != 0) {
    matrix.scaleX = PercentToFixed16(block[FLASH_TXFM_SCALE_X]);
    matrix.scaleY = PercentToFixed16(block[FLASH_TXFM_SCALE_Y]);
  }
  if (block[FLASH_TXFM_HAS_ROTATE] != 0) {
    matrix.rotateSkew0 = PercentToFixed16(block[FLASH_TXFM_ROTATE_SKEW_0]);
    matrix.rotateSkew1 = PercentToFixed16(block[FLASH_TXFM_ROTATE_SKEW_1]);
  }
  matrix.translateX =
      Twips{ClampToCoordinate(int64_t{block[FLASH_TXFM_TRANSLATE_X]} * Twips::kPerPixel)};
  matrix.translateY =
      Twips{ClampToCoordinate(int64_t{block[FLASH_TXFM_TRANSLATE_Y]} * Twips::kPerPixel)};

  model::ColorTransform& colors = placement.colorTransform;
  if (block[FLASH_TXFM_HAS_MULT] != 0) {
    const std::array<Fixed8, 4> mult{
        MultiplyTerm(block[FLASH_TXFM_MULT_R]), MultiplyTerm(block[FLASH_TXFM_MULT_G]),
        MultiplyTerm(block[FLASH_TXFM_MULT_B]), MultiplyTerm(block[FLASH_TXFM_MULT_A])};
    // Left at the default when every channel asked for 255, which rescales to 256 each.
    if (mult != std::array<Fixed8, 4>{256, 256, 256, 256}) colors.mult = mult;
  }
  if (block[FLASH_TXFM_HAS_ADD] != 0) {
    const std::array<int16_t, 4> add{
        AddTerm(block[FLASH_TXFM_ADD_R]), AddTerm(block[FLASH_TXFM_ADD_G]),
        AddTerm(block[FLASH_TXFM_ADD_B]), AddTerm(block[FLASH_TXFM_ADD_A])};
    // An add of all zeros changes nothing, so the default is kept.
    if (add != std::array<int16_t, 4>{0, 0, 0, 0}) colors.add = add;
  }
  return placement;
}

}  // namespace vq::calls
