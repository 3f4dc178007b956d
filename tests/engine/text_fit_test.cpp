#include "engine/text_fit.h"

#include "fonts/text_metrics.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFitTest, TheLineIsMeasuredAgainstTheMovie) {
  TextFont font;  // Arial 24 points
  const fonts::TextExtent extent = fonts::MeasureTextExtent({"Arial", 24, false, false}, "Hello");
  ASSERT_GT(extent.width, 20);
  ASSERT_GT(extent.height, 20);
  struct Case {
    int32_t width, height;
    bool wider, taller;
    std::string warning;
  };
  const std::string size = "the text (" + std::to_string(extent.width) + " x " +
                           std::to_string(extent.height) + " pixels) is ";
  const Case cases[] = {
      {300, 150, false, false, ""},
      {extent.width, extent.height, false, false, ""},  // exactly as large
      {extent.width - 1, 150, true, false,
       size + "wider than the movie (" + std::to_string(extent.width - 1) + " x 150 pixels)"},
      {300, extent.height - 1, false, true,
       size + "taller than the movie (300 x " + std::to_string(extent.height - 1) + " pixels)"},
      {0, 0, true, true, size + "wider and taller than the movie (0 x 0 pixels)"},
  };
  for (const Case& c : cases) {
    const TextFit fit = FitOfText("Hello", font, c.width, c.height);
    EXPECT_EQ(fit.textWidth, extent.width);
    EXPECT_EQ(fit.wider, c.wider) << c.width;
    EXPECT_EQ(fit.taller, c.taller) << c.height;
    EXPECT_EQ(TextFitWarning(fit, c.width, c.height), c.warning);
  }
}

TEST(TextFitTest, AnEmptyTextFitsAnyMovie) {
  const TextFit fit = FitOfText("", TextFont{}, 0, 0);
  EXPECT_TRUE(fit.fits());
  EXPECT_EQ(TextFitWarning(fit, 0, 0), "");
}

}  // namespace
