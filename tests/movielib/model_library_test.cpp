// The in-process movie library: libvelloranflash's calls, handing the model back.
#include "movielib/model_library.h"

#include "libvelloranflash/velloranflash_layouts.h"
#include "tests/support/expect_throw.h"

#include <gtest/gtest.h>

#include <array>

namespace vq::movielib {
namespace {

// One element longer than FLASH_GLYPH_PARAM_COUNT, matching the count passed to makeShape below;
// every entry is zero except alpha, which is 255.
std::array<int32_t, FLASH_GLYPH_PARAM_COUNT + 1> Params() {
  std::array<int32_t, FLASH_GLYPH_PARAM_COUNT + 1> params{};
  params[FLASH_GLYPH_ALPHA] = 255;
  return params;
}

TEST(ModelLibrary, HandsBackTheMovieThatWriteMovieClosed) {
  ModelLibrary library;
  // A call made before createMovie throws, and the message names the call that was needed.
  EXPECT_THROW_MSG(library.showFrame(), MovieLibraryError,
                   "no movie has been started (createMovie)");
  library.createMovie(25);
  const int32_t id =
      library.makeShape("DejaVu Sans", 'A', FLASH_GLYPH_PARAM_COUNT + 1, Params().data());
  // A started but unwritten movie cannot be taken.
  EXPECT_THROW_MSG(library.TakeMovie(), MovieLibraryError,
                   "no movie has been written (writeMovie)");
  TxfmBlock block{};
  block[FLASH_TXFM_HAS_SCALE] = 1;
  block[FLASH_TXFM_SCALE_X] = block[FLASH_TXFM_SCALE_Y] = 100;
  block[FLASH_TXFM_TRANSLATE_X] = 7;
  library.transformObject(id, id, block);
  // Only id 1 exists, so id 2 is rejected by number.
  EXPECT_THROW_MSG(library.transformObject(id + 1, id + 1, block), MovieLibraryError,
                   "no character with id 2");
  // The path's folder does not exist, yet the call still ends the movie, and TakeMovie succeeds
  // afterwards.
  library.writeMovie("/no/such/folder/x.swf", 400, 200, 12, 0);  // writes nothing

  const model::Movie movie = library.TakeMovie();
  EXPECT_EQ(movie.width, model::Twips::FromPixels(400));
  // Whole frames per second become 8.8 fixed point: 12 · 256 = 3072.
  EXPECT_EQ(movie.frameRate8_8, 12 * 256);
  ASSERT_EQ(movie.frames.size(), 1u);  // the open frame is closed, as the file would have it
  ASSERT_EQ(movie.frames[0].changes.size(), 1u);
  // The block's translate of 7 arrives as 7 pixels of twips.
  EXPECT_EQ(movie.frames[0].changes[0].placement.matrix.translateX, model::Twips::FromPixels(7));
  // The movie is handed over once; a second take throws as if none had been written.
  EXPECT_THROW_MSG(library.TakeMovie(), MovieLibraryError,
                   "no movie has been written (writeMovie)");
}

}  // namespace
}  // namespace vq::movielib
