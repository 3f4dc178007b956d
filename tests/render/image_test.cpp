#include "render/image.h"

#include <gtest/gtest.h>

#include <array>

namespace vq::render {
namespace {

TEST(ImageTest, AFilledPictureHoldsTheFillInEveryPixel) {
  const std::array<uint8_t, 4> fill{0x33, 0x66, 0x99, 0xff};
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1, 1}, Case{3, 2}, Case{1, 5}, Case{7, 1}, Case{0, 3}}) {
    const Image picture(c.width, c.height, fill);
    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(c.width * c.height * 4))
        << c.width << " x " << c.height;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
      ASSERT_EQ(picture.pixels[i], fill[i % 4]) << c.width << " x " << c.height << " byte " << i;
    }
  }
}

}  // namespace
}  // namespace vq::render
