/*
 * Checks how the font layer works against the fonts installed on the system: point sizes become
 * pixel sizes, a family resolves to a font file with a flag for synthetic bold, a missing family
 * names its substitute, and bold text measures wider.
 */
#include "fonts/face.h"
#include "fonts/font_resolver.h"
#include "fonts/text_metrics.h"

#include <gtest/gtest.h>

namespace vq::fonts {
namespace {

TEST(PixelsPerEm, ConvertsPointsAtNinetySixPixelsPerInch) {
  // Points times 96/72, rounded: 8 points is 10.67 pixels, so 11, and 10 points is 13.33, so 13.
  // Zero or negative points give one pixel, and 100000 points stops at 16384.
  const std::pair<int, int> cases[] = {{24, 32}, {48, 64}, {8, 11},        {10, 13},
                                       {0, 1},   {-5, 1},  {100000, 16384}};
  for (const auto& [points, pixels] : cases) EXPECT_EQ(fonts::PixelsPerEm(points), pixels);
}

TEST(ResolveFont, FindsArialsMetricTwinAndSynthesisesMissingStyles) {
  const fonts::ResolvedFont arial = fonts::ResolveFont("Arial", false, false);
  // The file is matched by part of its path, the Liberation Sans file that shares Arial's metrics.
  EXPECT_NE(arial.file.find("LiberationSans"), std::string::npos) << arial.file;
  EXPECT_FALSE(arial.embolden);
  // The family has a real bold face: nothing to synthesise.
  EXPECT_FALSE(fonts::ResolveFont("Arial", true, false).embolden);
}

TEST(ResolveFont, GivesAnUnknownFamilyTheUsualSubstitute) {
  const fonts::ResolvedFont unknown = fonts::ResolveFont("No Such Family 1234", false, false);
  EXPECT_FALSE(unknown.file.empty());
  const fonts::TextExtent extent =
      fonts::MeasureTextExtent({"No Such Family 1234", 24, false, false}, "Hi");
  EXPECT_GT(extent.width, 0);
}

TEST(SubstituteFamily, NamesTheFontDrawnInPlaceOfAMissingFamilyOnly) {
  EXPECT_EQ(fonts::SubstituteFamily("DejaVu Sans", false, false), std::nullopt);
  EXPECT_EQ(fonts::SubstituteFamily("dejavu sans", false, false), std::nullopt);  // case ignored
  // A metric twin that the configuration names for the family is no substitute.
  EXPECT_EQ(fonts::SubstituteFamily("Arial", false, false), std::nullopt);
  const auto missing = fonts::SubstituteFamily("No Such Family 1234", false, false);
  ASSERT_TRUE(missing.has_value());
  EXPECT_NE(*missing, "No Such Family 1234");
  EXPECT_FALSE(missing->empty());
}

TEST(MeasureTextExtent, WidensBoldText) {
  const std::string text = "Your Text";
  EXPECT_GT(fonts::MeasureTextExtent({"Arial", 24, true, false}, text).width,
            fonts::MeasureTextExtent({"Arial", 24, false, false}, text).width);
}

}  // namespace
}  // namespace vq::fonts
