/*
 * Checks the writer that saves one PNG picture per frame. It exports a three-frame moving square
 * into a folder, then reads each picture back through libpng's simplified reader to check its
 * size, where the square sits, the background colour and the alpha. Each test gets a fresh scratch
 * folder whose "frames" subfolder does not exist yet, so the writer has to create it, nested
 * folders included. The last test checks that a refused scale leaves no folder behind, and that a
 * path blocked by an ordinary file throws an I/O error.
 */
#include "export/png/frame_pictures.h"

#include "io/io_error.h"

#include "tests/support/files.h"
#include "tests/support/pixels.h"
#include "tests/support/square_movie.h"

#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vq::exports::png {
namespace {

namespace fs = std::filesystem;
using namespace test;

// A picture file as libpng reads it, RGBA.
render::Image ReadPicture(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  // Setting the format after the header is read asks libpng to convert whatever the file stores
  // into four bytes per pixel, which matches render::Image.
  image.format = PNG_FORMAT_RGBA;
  render::Image picture(static_cast<int>(image.width), static_cast<int>(image.height));
  // A row stride of 0 lets libpng work out packed rows of width times 4 bytes, so the buffer must
  // be exactly the picture's size.
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr))
      << image.message;
  return picture;
}

class FramePicturesTest : public ::testing::Test {
 protected:
  test::TempFolder scratch_;
  // Not made yet: the pictures' writer makes it.
  const fs::path folder_ = scratch_ / "frames";
};

// A red square that moves right by 10 pixels a frame, over three frames.
model::Movie MovingSquare() {
  model::Movie movie = SquareMovie({kRed});
  movie.background = model::Rgb{0x33, 0x66, 0x99};
  movie.frames = {{{{1, Place(0, 0)}}}, {{{1, Place(10, 0)}}}, {{{1, Place(20, 0)}}}};
  return movie;
}

TEST_F(FramePicturesTest, EveryFrameIsAPictureNumberedFromOne) {
  const fs::path into = folder_ / "new" / "frames";
  // The return value is the number of pictures written, one per movie frame.
  EXPECT_EQ(WriteFramePictures(MovingSquare(), into.string(), {}), 3u);
  EXPECT_FALSE(fs::exists(into / "frame-00004.png"));
  for (int n = 1; n <= 3; ++n) {
    const render::Image picture = ReadPicture(into / FramePictureName(n));
    ASSERT_EQ(picture.width, 40);
    ASSERT_EQ(picture.height, 30);
    // The square moves 10 pixels each frame, so the sampled column goes 5, 15, 25 for frames 1 to
    // 3. Row 15 is expected to be background in every frame.
    const int x = 10 * (n - 1) + 5;
    EXPECT_EQ(At(picture, x, 5), kRedPixel) << n;
    EXPECT_EQ(At(picture, x, 15), (Pixel{0x33, 0x66, 0x99, 255})) << n;
  }
  // Names pad the number to five digits, and 65535 fills all five.
  EXPECT_EQ(FramePictureName(65535), "frame-65535.png");
}

TEST_F(FramePicturesTest, TheScaleSetsThePictureSize) {
  // At scale 2.5 the 40 x 30 stage becomes 100 x 75. In frame 2 the square starts at 10 x 2.5 =
  // 25, so column 26 is red and column 24 is background.
  WriteFramePictures(MovingSquare(), folder_.string(), {2.5, false});
  const render::Image picture = ReadPicture(folder_ / "frame-00002.png");
  EXPECT_EQ(picture.width, 100);
  EXPECT_EQ(picture.height, 75);
  EXPECT_EQ(At(picture, 26, 1), kRedPixel);
  EXPECT_EQ(At(picture, 24, 1), (Pixel{0x33, 0x66, 0x99, 255}));
}

TEST_F(FramePicturesTest, ATransparentBackgroundIsLeftOutAsAlpha) {
  WriteFramePictures(MovingSquare(), folder_.string(), {1, true});
  const render::Image picture = ReadPicture(folder_ / "frame-00001.png");
  EXPECT_EQ(At(picture, 5, 5), kRedPixel);
  EXPECT_EQ(At(picture, 5, 15)[3], 0);
}

TEST_F(FramePicturesTest, NothingIsWrittenForARefusedScaleOrWhereNoFolderCanBe) {
  // A scale of 0 is refused with invalid_argument before the folder is created.
  EXPECT_THROW(WriteFramePictures(MovingSquare(), folder_.string(), {0, false}),
               std::invalid_argument);
  EXPECT_FALSE(fs::exists(folder_));
  fs::create_directories(folder_);
  std::ofstream(folder_ / "file") << "x";
  // The target is an existing file, so no folder can be made there, nor below it on the next line.
  EXPECT_THROW(WriteFramePictures(MovingSquare(), (folder_ / "file").string(), {}), io::IoError);
  EXPECT_THROW(WriteFramePictures(MovingSquare(), (folder_ / "file" / "sub").string(), {}),
               io::IoError);
}

}  // namespace
}  // namespace vq::exports::png
