/*
 * Checks how the library's integer arguments become the model's fixed-point fields: pixels become
 * twips at 20 per pixel, frame rates become 8.8 values, percentages become matrix terms where 100
 * is 65536, and 0..255 colour multipliers become terms where 255 is 256. Out-of-range input,
 * INT32_MIN and INT32_MAX included, is held at the nearest end of the field rather than wrapping.
 * The placement tests start from RestBlock and change a few slots.
 */
#include "calls/call_units.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>  // INT32_MIN, INT32_MAX

namespace vq::calls {
namespace {

using model::ColorTransform;
using model::Fixed8;
using model::kMaxTwips;
using model::kMinTwips;
using model::Matrix;
using model::Placement;
using model::Twips;

TEST(CallUnitsTest, StageLengthsAreAtLeastOnePixelAndAtMostTheFieldsLimit) {
  // At least one pixel: 0, -5 and INT32_MIN all give 20. 53687091 x 20 = 1073741820 is the largest
  // that fits, so 53687092, which would be 1073741840, is held there, as is INT32_MAX.
  const std::pair<int32_t, int32_t> cases[] = {{300, 6000},
                                               {1, 20},
                                               {0, 20},
                                               {-5, 20},
                                               {INT32_MIN, 20},
                                               {5000, 100000},
                                               {53687091, 1073741820},
                                               {53687092, 1073741820},
                                               {INT32_MAX, 1073741820}};
  for (const auto& [pixels, twips] : cases) {
    SCOPED_TRACE(pixels);
    EXPECT_EQ(StageLength(pixels).value, twips);
  }
}

TEST(CallUnitsTest, FrameRatesComeToTheNearest8_8Value) {
  // A rate is its whole number times 256, from 0x0001 to 0x7FFF: 127 gives 0x7F00, 128 would be
  // 0x8000 and is held at 0x7FFF, and zero or negative rates give 0x0001.
  const std::pair<int32_t, uint16_t> cases[] = {
      {25, 0x1900}, {31, 0x1F00},        {1, 0x0100},   {127, 0x7F00},  {0, 0x0001},
      {-3, 0x0001}, {INT32_MIN, 0x0001}, {128, 0x7FFF}, {1000, 0x7FFF}, {INT32_MAX, 0x7FFF}};
  for (const auto& [rate, fixed] : cases) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(FrameRate8_8(rate), fixed);
  }
}

using Block = std::array<int32_t, FLASH_TXFM_BLOCK_SIZE>;

Block RestBlock() { return {1, 50, 50, 0, 0, 0, 139, 57, 1, 0, 0, 0, 0, 1, 255, 255, 255, 255}; }

TEST(CallUnitsTest, AtRestOnlyTheScaleAndPlaceRemain) {
  const Placement placement = PlacementFromBlock(RestBlock());
  // The 50 percent scale is half of 65536, and 139 x 20 = 2780 and 57 x 20 = 1140 twips. The rest
  // block's colour terms change nothing, so no colour transform is kept.
  EXPECT_EQ(placement.matrix, (Matrix{32768, 32768, 0, 0, Twips{2780}, Twips{1140}}));
  EXPECT_EQ(placement.colorTransform, ColorTransform{});
}

TEST(CallUnitsTest, ScaleAndRotationAreInPercent) {
  Block block = RestBlock();
  block[FLASH_TXFM_SCALE_X] = 100;
  block[FLASH_TXFM_SCALE_Y] = 33;
  block[FLASH_TXFM_HAS_ROTATE] = 1;
  block[FLASH_TXFM_ROTATE_SKEW_0] = -100;
  block[FLASH_TXFM_ROTATE_SKEW_1] = 1;
  const Matrix matrix = PlacementFromBlock(block).matrix;
  EXPECT_EQ(matrix.scaleX, 65536);
  EXPECT_EQ(matrix.scaleY, 21627);  // 0.33 x 65536 = 21626.88
  EXPECT_EQ(matrix.rotateSkew0, -65536);
  // Percentages round to the nearest: 1 percent is 655.36, so 655.
  EXPECT_EQ(matrix.rotateSkew1, 655);

  block[FLASH_TXFM_HAS_SCALE] = 0;  // without its flag the scale is the shape's own
  block[FLASH_TXFM_HAS_ROTATE] = 0;
  EXPECT_EQ(PlacementFromBlock(block).matrix,
            (Matrix{65536, 65536, 0, 0, Twips{2780}, Twips{1140}}));
}

TEST(CallUnitsTest, ColourTermsApplyOnlyBehindTheirFlags) {
  Block block = RestBlock();
  block[FLASH_TXFM_MULT_A] = 128;  // alpha multiply
  block[FLASH_TXFM_ADD_G] = -40;   // green add
  Placement placement = PlacementFromBlock(block);
  ASSERT_TRUE(placement.colorTransform.mult);
  // Multiply terms stretch 0..255 onto 0..256: 128 x 256 / 255 = 128.5 rounds to 129, and the
  // untouched 255s become 256.
  EXPECT_EQ(*placement.colorTransform.mult, (std::array<Fixed8, 4>{256, 256, 256, 129}));
  ASSERT_TRUE(placement.colorTransform.add);
  EXPECT_EQ(*placement.colorTransform.add, (std::array<int16_t, 4>{0, -40, 0, 0}));

  block[FLASH_TXFM_HAS_ADD] = 0;
  block[FLASH_TXFM_HAS_MULT] = 0;
  // With both flags cleared, neither group is kept, whatever its terms hold.
  EXPECT_EQ(PlacementFromBlock(block).colorTransform, ColorTransform{});
}

TEST(CallUnitsTest, MultiplyTermsMap255To256) {
  // Each is term x 256 / 255, rounded: 250 gives 250.98, so 251. 510 gives 512, a negative term
  // keeps its sign, and the result is held at 16383.
  const std::pair<int32_t, int16_t> cases[] = {
      {255, 256}, {0, 0},       {5, 5},     {250, 251},
      {128, 129}, {-255, -256}, {510, 512}, {INT32_MAX, 16383}};
  for (const auto& [term, fixed] : cases) {
    SCOPED_TRACE(term);
    Block block = RestBlock();
    block[FLASH_TXFM_MULT_R] = term;
    block[FLASH_TXFM_MULT_A] = 0;  // so that the group is never all-unchanged
    const auto mult = PlacementFromBlock(block).colorTransform.mult;
    ASSERT_TRUE(mult);
    EXPECT_EQ((*mult)[0], fixed);
  }
}

TEST(CallUnitsTest, ValuesBeyondTheirFieldsAreHeldAtTheEnds) {
  Block block = RestBlock();
  block[FLASH_TXFM_SCALE_X] = INT32_MAX;
  block[FLASH_TXFM_SCALE_Y] = INT32_MIN;
  block[FLASH_TXFM_TRANSLATE_X] = INT32_MAX;
  block[FLASH_TXFM_TRANSLATE_Y] = INT32_MIN;
  block[FLASH_TXFM_ADD_R] = 100000;
  const Placement placement = PlacementFromBlock(block);
  // The scale terms are held at the same kMinTwips..kMaxTwips ends as the translation.
  EXPECT_EQ(placement.matrix.scaleX, kMaxTwips);
  EXPECT_EQ(placement.matrix.scaleY, kMinTwips);
  EXPECT_EQ(placement.matrix.translateX.value, kMaxTwips);
  EXPECT_EQ(placement.matrix.translateY.value, kMinTwips);
  ASSERT_TRUE(placement.colorTransform.add);
  EXPECT_EQ((*placement.colorTransform.add)[0], 16383);
}

}  // namespace
}  // namespace vq::calls
