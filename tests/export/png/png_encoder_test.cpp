/*
 * Checks the PNG encoder by decoding its bytes with libpng's simplified in-memory reader and
 * comparing them with the picture it was given. The encoder takes premultiplied RGBA, but libpng
 * returns straight alpha, so the expected pixels pass through render::StraightAlpha first. The
 * tests also check that the file records an alpha channel for translucent pictures and none for
 * the opaque gradient.
 */
#include "export/png/png_encoder.h"

#include <png.h>

#include <gtest/gtest.h>

namespace vq::exports::png {
namespace {

struct Decoded {
  bool hasAlpha = false;
  render::Image straight;  // as read back, RGBA with straight alpha
};

// libpng's own reader, as any viewer would read the file.
Decoded Decode(const std::vector<uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
      << image.message;
  Decoded decoded;
  // The format flags come from the file's header and must be read before the next line replaces
  // them with the wanted output format.
  decoded.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  decoded.straight = render::Image(static_cast<int>(image.width), static_cast<int>(image.height));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, decoded.straight.pixels.data(), 0, nullptr))
      << image.message;
  return decoded;
}

render::Image Gradient(int width, int height, bool opaque) {
  render::Image picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = picture.row(y) + x * 4;
      // Alpha cycles through (x*37 + y*11) mod 256, so even a 13 x 7 picture covers many levels,
      // including 0 at the top-left corner.
      const auto alpha = static_cast<uint8_t>(opaque ? 255 : (x * 37 + y * 11) % 256);
      // Scaling each colour by x/width or y/height keeps it at or below the alpha, as
      // premultiplied colour requires.
      p[0] = static_cast<uint8_t>(alpha * x / width);  // premultiplied: at most the alpha
      p[1] = static_cast<uint8_t>(alpha * y / height);
      p[2] = alpha / 2;
      p[3] = alpha;
    }
  }
  return picture;
}

TEST(PngEncoderTest, APictureReadsBackPixelForPixel) {
  for (bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque" : "translucent");
    const render::Image picture = Gradient(13, 7, opaque);
    const Decoded decoded = Decode(EncodePng(picture));
    EXPECT_EQ(decoded.hasAlpha, !opaque);
    EXPECT_EQ(decoded.straight.width, 13);
    EXPECT_EQ(decoded.straight.height, 7);
    EXPECT_EQ(decoded.straight.pixels, render::StraightAlpha(picture).pixels);
  }
}

TEST(PngEncoderTest, ASinglePixelPicture) {
  render::Image dot(1, 1);
  // A fully transparent black pixel must still come back as a file with alpha that reads as all
  // zeroes.
  dot.pixels = {0, 0, 0, 0};
  const Decoded decoded = Decode(EncodePng(dot));
  EXPECT_TRUE(decoded.hasAlpha);
  EXPECT_EQ(decoded.straight.pixels, (std::vector<uint8_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace vq::exports::png
