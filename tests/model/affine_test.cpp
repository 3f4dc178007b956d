/*
 * Checks Affine through its two shown uses: OutlineToStage, which turns a placement Matrix into a
 * map from outline units (1/64 pixel) to stage pixels, and operator*, which composes two maps. The
 * Matrix scales are 16.16 fixed point, so 1 << 16 is 1.0, and its translations are twips, 20 to
 * the pixel.
 */
#include "model/affine.h"

#include <gtest/gtest.h>

namespace vq::model {
namespace {

void ExpectPoint(Affine::Point actual, Affine::Point expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(AffineTest, APlacementMatrixTakesOutlineUnitsToStagePixels) {
  Matrix matrix;
  matrix.scaleX = 2 << 16;         // twice as wide
  matrix.scaleY = 1 << 15;         // half as tall
  matrix.rotateSkew1 = 1 << 16;    // x leans by y
  matrix.translateX = Twips{210};  // 10.5 pixels
  matrix.translateY = Twips::FromPixels(-3);
  // Worked through: (64, 128) outline units is (1, 2) pixels; x = 2·1 + 1·2 (rotateSkew1 adds y
  // into x) + 10.5 = 14.5 and y = 0.5·2 − 3 = −2.
  const Affine toStage = OutlineToStage(matrix);
  // (64, 128) in 1/64 pixel is (1, 2) pixels.
  ExpectPoint(toStage.Apply({64, 128}), {2 * 1 + 2 + 10.5, 0.5 * 2 - 3});
  // A default Matrix leaves only the 1/64 scaling: 640 / 64 = 10 and −64 / 64 = −1.
  ExpectPoint(OutlineToStage(Matrix{}).Apply({640, -64}), {10, -1});
}

TEST(AffineTest, ComposingAppliesTheRightHandSideFirst) {
  const Affine shift{1, 0, 0, 1, 5, 7};
  const Affine twice = Affine::Scale(2);
  // The shift is applied first: (1, 1) becomes (6, 8), then doubles to (12, 16); the other order
  // doubles to (2, 2), then shifts to (7, 9).
  ExpectPoint((twice * shift).Apply({1, 1}), {12, 16});
  ExpectPoint((shift * twice).Apply({1, 1}), {7, 9});
  const Affine turn{0, -1, 1, 0, 0, 0};  // a quarter turn
  ExpectPoint((turn * turn).Apply({1, 0}), {-1, 0});
}

}  // namespace
}  // namespace vq::model
