#include "engine/text_fit.h"

#include <gtest/gtest.h>

namespace vq::engine {
namespace {

TEST(TextFitWarningTest, SaysWhichWayTheTextOverflows) {
  struct Case {
    TextFit fit;  // text width and height, movie width and height
    std::string warning;
  };
  const Case cases[] = {
      {{100, 30, 300, 150}, ""},
      {{300, 150, 300, 150}, ""},  // exactly as large
      {{0, 0, 0, 0}, ""},          // no text
      {{301, 30, 300, 150},
       "the text (301 x 30 pixels) is wider than the movie (300 x 150 pixels)"},
      {{100, 151, 300, 150},
       "the text (100 x 151 pixels) is taller than the movie (300 x 150 pixels)"},
      {{20, 30, 5, 5},
       "the text (20 x 30 pixels) is wider and taller than the movie (5 x 5 pixels)"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFitWarning(c.fit), c.warning);
}

}  // namespace
}  // namespace vq::engine
