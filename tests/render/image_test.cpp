/*
 * Checks that an Image built with a width, a height and one RGBA fill holds width * height pixels
 * of 4 bytes each, every one equal to the fill.
 */
#include "render/image.h"

#include <gtest/gtest.h>

#include <array>

namespace vq::render {
namespace {

TEST(ImageTest, AFilledPictureHoldsTheFillInEveryPixel) {
  using Fill = std::array<uint8_t, 4>;
  struct Case {
    int width, height;
    Fill fill;
  };
  const Fill colour{0x33, 0x66, 0x99, 0xff}, white{255, 255, 255, 255};
  // A width of 0 gives no bytes at all, so the loop below is skipped and only the size check runs.
  const Case cases[] = {{1, 1, colour}, {3, 2, colour}, {1, 5, colour},      {7, 1, colour},
                        {0, 3, colour}, {3, 2, white},  {2, 3, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " of " << int{c.fill[0]});
    const Image picture(c.width, c.height, c.fill);
    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(c.width * c.height * 4));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
      // Each pixel takes 4 bytes, so byte i holds channel i % 4 of the fill.
      ASSERT_EQ(picture.pixels[i], c.fill[i % 4]) << "byte " << i;
    }
  }
}

}  // namespace
}  // namespace vq::render
