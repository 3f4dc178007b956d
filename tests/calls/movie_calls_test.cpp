// The library's calls as a model: their arguments read, characters, shapes, and what each
// frame changes.
#include "calls/movie_calls.h"

#include "libvelloranflash/velloranflash_layouts.h"
#include "tests/support/expect_throw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq::calls {
namespace {

using namespace model;

using Block = std::array<int32_t, FLASH_TXFM_BLOCK_SIZE>;
using Params = std::array<int32_t, FLASH_GLYPH_PARAM_COUNT + 1>;

// The count passed with parameters is one more than their number: 15 glyph parameters go with
// count 16, as the error messages below spell out.
constexpr int32_t kCount = FLASH_GLYPH_PARAM_COUNT + 1;

// A glyph in a 300 x 150 movie, opaque, with every other parameter zero. Red 8 and red 255 make
// two different shapes.
Params Glyph(int32_t red = 8, bool bold = false) {
  Params params{};
  params[FLASH_GLYPH_MOVIE_WIDTH] = 300;
  params[FLASH_GLYPH_MOVIE_HEIGHT] = 150;
  params[FLASH_GLYPH_RED] = red;
  params[FLASH_GLYPH_ALPHA] = 255;
  params[FLASH_GLYPH_BOLD] = bold ? 1 : 0;
  return params;
}

/// Half size at (x, y), colours unchanged.
Block At(int32_t x, int32_t y) {
  // The scale flag is set, so the 50 percent terms apply. The colour flags stay zero, so no colour
  // transform is made.
  Block block{};
  block[FLASH_TXFM_HAS_SCALE] = 1;
  block[FLASH_TXFM_SCALE_X] = block[FLASH_TXFM_SCALE_Y] = 50;
  block[FLASH_TXFM_TRANSLATE_X] = x;
  block[FLASH_TXFM_TRANSLATE_Y] = y;
  return block;
}

// The x of the place a change moves its character to, in twips.
Twips X(const PlacementChange& change) { return change.placement.matrix.translateX; }

class MovieCallsTest : public testing::Test {
 protected:
  // Going through unsigned char keeps codes above 127, such as '\xE9', within 0..255. A plain char
  // could be negative, and MakeShape rejects any negative code but -1 and -2.
  int32_t Shape(char code, const Params& params = Glyph()) {
    return calls_.MakeShape("DejaVu Sans", static_cast<unsigned char>(code), kCount, params.data());
  }
  // TransformObject takes the id twice, and differing ids are an error.
  void Place(int32_t id, const Block& block) { calls_.TransformObject(id, id, block.data()); }

  MovieCalls calls_;
};

// makeShape for a unit of UTF-8 text: the glyph parameters, its length, then its bytes.
int32_t UnitShape(MovieCalls& calls, const std::string& text) {
  // The glyph parameters up to the text length slot, then the byte count, then one value per byte.
  // The count is again one more than the values given.
  const Params glyph = Glyph();
  std::vector<int32_t> params(glyph.begin(), glyph.begin() + FLASH_GLYPH_TEXT_LENGTH);
  params.push_back(static_cast<int32_t>(text.size()));
  for (unsigned char byte : text) params.push_back(byte);
  return calls.MakeShape("DejaVu Sans", FLASH_CODE_UNIT_TEXT,
                         static_cast<int32_t>(params.size() + 1), params.data());
}

TEST_F(MovieCallsTest, AUnitOfTextIsShapedIntoOneOutline) {
  Shape('\xE9');                      // é by its code
  UnitShape(calls_, "e\u0301");       // e + combining acute: the same letter
  UnitShape(calls_, "e\u0301");       // a repeated unit shares the shape
  UnitShape(calls_, "\u0645\u0631");  // a joined Arabic word
  UnitShape(calls_, "\u4F60");        // a character DejaVu lacks, from a fallback font
  const Movie& movie = calls_.Finish(300, 150, 25);
  // Five characters but four shapes: the repeated unit reuses its shape. The é given by code and
  // the é given as a unit stay two shapes, though their points match.
  ASSERT_EQ(movie.shapes.size(), 4u);
  EXPECT_EQ(movie.shapes[1].outline.points, movie.shapes[0].outline.points);
  EXPECT_EQ(movie.characters[2].shape, movie.characters[1].shape);
  for (const model::Shape& shape : movie.shapes) EXPECT_FALSE(shape.outline.elements.empty());
}

TEST_F(MovieCallsTest, AUnitsTextMustBeWholeUtf8) {
  // "\xC3" is a lead byte with nothing after it, and "\xFF" never starts UTF-8.
  for (const std::string text : {"\xC3", "a\xFF"}) {
    EXPECT_THROW(UnitShape(calls_, text), MovieError) << text;
  }
  const Params glyph = Glyph();
  std::vector<int32_t> params(glyph.begin(), glyph.begin() + FLASH_GLYPH_TEXT_LENGTH);
  params.push_back(3);  // three bytes announced, none given
  EXPECT_THROW(
      calls_.MakeShape("DejaVu Sans", FLASH_CODE_UNIT_TEXT, FLASH_GLYPH_TEXT + 1, params.data()),
      MovieError);
  // A failed makeShape adds no character.
  EXPECT_TRUE(calls_.Finish(300, 150, 25).characters.empty());
}

TEST_F(MovieCallsTest, CharactersCountFromOneAndEqualGlyphsShareAShape) {
  // Shapes are shared only when font, code, glyph parameters and style all match, so red, bold and
  // serif o are each a shape of their own.
  const int32_t ids[] = {Shape('o'), Shape('o'), Shape('k'), Shape('o', Glyph(255)),
                         Shape('o', Glyph(8, true)), Shape(' '),
                         // Back to styles made before: their glyphs are found again.
                         Shape('o'), Shape('o', Glyph(255)), Shape(' ')};
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[8], 9);
  const int32_t other = calls_.MakeShape("DejaVu Serif", 'o', kCount, Glyph().data());
  const Movie& movie = calls_.Finish(300, 150, 25);
  // Every call made a character, even the spaces; the serif o is the tenth.
  ASSERT_EQ(movie.characters.size(), 10u);
  EXPECT_EQ(movie.shapes.size(), 5u);  // o, k, red o, bold o, serif o; a space has none
  EXPECT_EQ(movie.characters[0].shape, movie.characters[1].shape);
  EXPECT_NE(movie.characters[0].shape, movie.characters[2].shape);
  EXPECT_NE(movie.characters[0].shape, movie.characters[3].shape);
  EXPECT_NE(movie.characters[0].shape, movie.characters[4].shape);
  EXPECT_FALSE(movie.characters[5].shape);
  EXPECT_EQ(movie.characters[6].shape, movie.characters[0].shape);
  EXPECT_EQ(movie.characters[7].shape, movie.characters[3].shape);
  EXPECT_FALSE(movie.characters[8].shape);
  // Ids count from 1, so id - 1 indexes characters.
  EXPECT_NE(movie.characters[other - 1].shape, movie.characters[0].shape);
  // The glyph's red of 255, with green and blue zero and alpha 255.
  EXPECT_EQ(movie.shapes[*movie.characters[3].shape].color, (Rgba{255, 0, 0, 255}));
  EXPECT_FALSE(movie.shapes[0].outline.empty());
}

TEST_F(MovieCallsTest, AFrameHoldsOneChangePerCharacterTheLastOneAtTheFirstsPlace) {
  const int32_t a = Shape('a'), b = Shape('b'), space = Shape(' ');
  Place(a, At(1, 0));
  Place(b, At(2, 0));
  Place(space, At(3, 0));  // nothing to show: no change
  Place(a, At(4, 0));      // the last call wins, at a's place
  calls_.ShowFrame();
  calls_.ShowFrame();  // nothing changes: the placements last
  Place(b, At(5, 0));
  calls_.ShowFrame();
  const Movie& movie = calls_.Finish(300, 150, 25);
  // Three ShowFrame calls with nothing open at Finish, so three frames.
  ASSERT_EQ(movie.frames.size(), 3u);
  const auto& first = movie.frames[0].changes;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].character, 1u);
  // Only the last place for a survives, 4 pixels across, yet it stays first because a was the
  // first character to change.
  EXPECT_EQ(X(first[0]), Twips::FromPixels(4));
  EXPECT_EQ(first[1].character, 2u);
  EXPECT_TRUE(movie.frames[1].changes.empty());
  ASSERT_EQ(movie.frames[2].changes.size(), 1u);
  EXPECT_EQ(X(movie.frames[2].changes[0]), Twips::FromPixels(5));
}

TEST_F(MovieCallsTest, FinishClosesAnOpenFrameAndSetsTheStage) {
  Place(Shape('a'), At(1, 1));
  const Movie& movie = calls_.Finish(0, 400, 1000);
  EXPECT_EQ(movie.frames.size(), 1u);
  // A width of 0 is held at one pixel, as StageLength does, and 1000 frames per second is held at
  // 0x7FFF. Without SetBkColor there is no background.
  EXPECT_EQ(movie.width, Twips::FromPixels(1));
  EXPECT_EQ(movie.height, Twips::FromPixels(400));
  EXPECT_EQ(movie.frameRate8_8, 0x7FFF);
  EXPECT_FALSE(movie.background);

  MovieCalls empty;
  empty.SetBkColor(1, 2, 3);
  // No shapes or frames were made, yet Finish still yields a frame.
  const Movie& nothing = empty.Finish(300, 150, 12);
  EXPECT_EQ(nothing.frames.size(), 1u);  // a player needs one
  EXPECT_EQ(nothing.background, (Rgb{1, 2, 3}));
  EXPECT_EQ(nothing.frameRate8_8, 12 * 256);
}

TEST_F(MovieCallsTest, HandedOnFramesGoOutAsTheyCloseAndCountTowardsTheLimit) {
  std::vector<Frame> handed;
  // Once frames are handed on, each goes to the callback as it closes instead of into
  // movie.frames.
  calls_.builder().HandFramesTo([&](const Frame& frame) { handed.push_back(frame); });
  const int32_t a = Shape('a');
  Place(a, At(1, 1));
  Place(a, At(2, 2));
  calls_.ShowFrame();
  ASSERT_EQ(handed.size(), 1u);
  ASSERT_EQ(handed[0].changes.size(), 1u);
  // Two places in one frame collapse to the last one, 2 pixels.
  EXPECT_EQ(X(handed[0].changes[0]), Twips::FromPixels(2));

  Place(a, At(3, 3));  // a fresh frame: a change of its own again
  const Movie& movie = calls_.Finish(300, 150, 25);
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(X(handed[1].changes.at(0)), Twips::FromPixels(3));
  // Finish closed the open frame and handed it on, so the movie keeps no frames but still holds
  // its characters.
  EXPECT_TRUE(movie.frames.empty());
  EXPECT_EQ(movie.characters.size(), 1u);

  // Handed-on frames count towards kMaxFrames just as kept ones do, so one more ShowFrame past the
  // limit throws.
  for (std::size_t i = handed.size(); i < kMaxFrames; ++i) calls_.ShowFrame();
  EXPECT_THROW(calls_.ShowFrame(), MovieError);
  EXPECT_EQ(handed.size(), static_cast<std::size_t>(kMaxFrames));
}

TEST_F(MovieCallsTest, BadArgumentsFailAndChangeNothing) {
  const int32_t a = Shape('a');
  Params badAlpha = Glyph();
  badAlpha[FLASH_GLYPH_ALPHA] = 256;
  const Block block = At(0, 0);
  const struct {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { calls_.SetBkColor(0, -1, 0); }, "green must be 0..255, not -1"},
      {[&] { Shape('a', badAlpha); }, "alpha must be 0..255, not 256"},
      {[&] { calls_.MakeShape("DejaVu Sans", -3, kCount, Glyph().data()); },
       "makeShape: character code must be 0..255, -1 (a unit's text) or -2 (a box), not -3"},
      {[&] { calls_.MakeShape("DejaVu Sans", -1, kCount, Glyph().data()); },
       "makeShape: a unit's text needs its length and as many bytes after the glyph parameters, "
       "count 16"},
      {[&] { calls_.MakeShape("DejaVu Sans", 65, kCount, nullptr); },
       "makeShape: expected 15 glyph parameters (count 16), got count 16"},
      {[&] { calls_.TransformObject(a, a + 1, block.data()); },
       "transformObject: the two ids differ (1 and 2)"},
      {[&] { calls_.TransformObject(a, a, nullptr); }, "transformObject: no transform block"},
      {[&] { Place(2, block); }, "no character with id 2"},
  };
  // Each call must throw MovieError with exactly this message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_THROW_MSG(c.call(), MovieError, c.message);
  }
  // Afterwards, the only character is a, the bad SetBkColor set no background, and the failed
  // Place added no change to the frame Finish closes.
  const Movie& movie = calls_.Finish(300, 150, 25);
  EXPECT_EQ(movie.characters.size(), 1u);
  EXPECT_FALSE(movie.background);
  EXPECT_TRUE(movie.frames[0].changes.empty());
}

using StyleParams = std::array<int32_t, FLASH_STYLE_PARAM_COUNT>;

// An opaque outline of the given width, red by default, with shadow and gradient flags left zero.
StyleParams Outlined(int32_t width, int32_t red = 255) {
  StyleParams params{};
  params[FLASH_STYLE_HAS_OUTLINE] = 1;
  params[FLASH_STYLE_OUTLINE_R] = red;
  params[FLASH_STYLE_OUTLINE_A] = 255;
  params[FLASH_STYLE_OUTLINE_WIDTH] = width;
  return params;
}

// Adds a black shadow at alpha 90 with offsets -64 and 256 and blur 320, and a gradient from
// opaque red at the top to half-transparent blue at the bottom.
StyleParams Everything() {
  StyleParams params = Outlined(128);
  params[FLASH_STYLE_HAS_SHADOW] = 1;
  params[FLASH_STYLE_SHADOW_A] = 90;
  params[FLASH_STYLE_SHADOW_DX] = -64;
  params[FLASH_STYLE_SHADOW_DY] = 256;
  params[FLASH_STYLE_SHADOW_BLUR] = 320;
  params[FLASH_STYLE_HAS_GRADIENT] = 1;
  params[FLASH_STYLE_GRADIENT_TOP_R] = 255;
  params[FLASH_STYLE_GRADIENT_TOP_A] = 255;
  params[FLASH_STYLE_GRADIENT_BOTTOM_B] = 255;
  params[FLASH_STYLE_GRADIENT_BOTTOM_A] = 128;
  return params;
}

using BoxParams = std::array<int32_t, FLASH_BOX_PARAM_COUNT>;

// Width, height and radius, then the fill's red, green, blue and alpha, which come back as the
// shape's colour.
BoxParams Box(int32_t width, int32_t height, int32_t radius) {
  return {width, height, radius, 10, 20, 30, 200};
}

TEST_F(MovieCallsTest, TheGlyphStyleInForceStylesEachShapeAndKeepsStylesApart) {
  const StyleParams everything = Everything();
  const StyleParams outlined = Outlined(128);
  const int32_t plain = Shape('o');
  // The style stays in force for every shape made until the next SetGlyphStyle. Count 0 with no
  // parameters goes back to plain glyphs.
  calls_.SetGlyphStyle(FLASH_STYLE_PARAM_COUNT, everything.data());
  const int32_t styledO = Shape('o');
  const int32_t styledK = Shape('k');
  const int32_t styledAgain = Shape('o');
  calls_.SetGlyphStyle(FLASH_STYLE_PARAM_COUNT, outlined.data());
  const int32_t outlinedO = Shape('o');
  calls_.SetGlyphStyle(0, nullptr);
  const int32_t plainAgain = Shape('o');
  const Movie& movie = calls_.Finish(300, 150, 25);
  const auto shapeOf = [&](int32_t id) { return *movie.characters[id - 1].shape; };

  EXPECT_TRUE(movie.shapes[shapeOf(plain)].style.plain());
  EXPECT_EQ(shapeOf(plainAgain), shapeOf(plain));  // count 0: plain glyphs again
  EXPECT_EQ(shapeOf(styledAgain), shapeOf(styledO));
  EXPECT_NE(shapeOf(styledO), shapeOf(plain));
  EXPECT_NE(shapeOf(outlinedO), shapeOf(styledO));
  EXPECT_NE(shapeOf(outlinedO), shapeOf(plain));
  // Plain o, styled o, styled k and outlined o. The repeated styled o and the plain o made after
  // count 0 reuse shapes.
  EXPECT_EQ(movie.shapes.size(), 4u);

  const GlyphStyle& style = movie.shapes[shapeOf(styledO)].style;
  EXPECT_EQ(style.outline, (Stroke{{255, 0, 0, 255}, 128}));
  EXPECT_EQ(style.shadow, (Shadow{{0, 0, 0, 90}, -64, 256, 320}));
  ASSERT_TRUE(style.gradient);
  EXPECT_EQ(style.gradient->top, (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(style.gradient->bottom, (Rgba{0, 0, 255, 128}));
  // The band is the cell: the same for every letter, and around each letter's ink.
  EXPECT_EQ(style.gradient->topY, 0);
  // The gradient's band is the same for o and k, and every point of both outlines lies within
  // topY..bottomY.
  EXPECT_EQ(movie.shapes[shapeOf(styledK)].style.gradient, style.gradient);
  for (const int32_t id : {styledO, styledK}) {
    for (const OutlinePoint& point : movie.shapes[shapeOf(id)].outline.points) {
      EXPECT_GE(point.y, style.gradient->topY);
      EXPECT_LE(point.y, style.gradient->bottomY);
    }
  }
  // An outline alone leaves shadow and gradient absent.
  EXPECT_EQ(movie.shapes[shapeOf(outlinedO)].style,
            (GlyphStyle{Stroke{{255, 0, 0, 255}, 128}, std::nullopt, std::nullopt}));
}

TEST_F(MovieCallsTest, ABoxIsARoundedRectangleOfItsOwnNeverStyled) {
  const StyleParams everything = Everything();
  calls_.SetGlyphStyle(FLASH_STYLE_PARAM_COUNT, everything.data());
  const BoxParams box = Box(6400, 1280, 320);
  const BoxParams empty = Box(0, 1280, 0);
  // A box needs no font: an empty name or a null one is accepted.
  const int32_t id = calls_.MakeShape("", FLASH_CODE_BOX, FLASH_BOX_PARAM_COUNT + 1, box.data());
  const int32_t nothing =
      calls_.MakeShape(nullptr, FLASH_CODE_BOX, FLASH_BOX_PARAM_COUNT + 1, empty.data());
  // A box without area gets a character but no shape, and can still be placed.
  Place(nothing, At(0, 0));  // placeable, as a space is
  const Movie& movie = calls_.Finish(300, 150, 25);
  ASSERT_TRUE(movie.characters[id - 1].shape);
  EXPECT_FALSE(movie.characters[nothing - 1].shape);
  const model::Shape& shape = movie.shapes[*movie.characters[id - 1].shape];
  // The glyph style in force when the box was made is not applied to it.
  EXPECT_TRUE(shape.style.plain());
  EXPECT_EQ(shape.color, (Rgba{10, 20, 30, 200}));
  long right = 0, bottom = 0;
  for (const OutlinePoint& point : shape.outline.points) {
    right = std::max(right, point.x);
    bottom = std::max(bottom, point.y);
  }
  // The box's width and height come back as its outline's largest x and y.
  EXPECT_EQ(right, 6400);
  EXPECT_EQ(bottom, 1280);
}

TEST_F(MovieCallsTest, ABadStyleOrBoxFailsAndKeepsTheStyleInForce) {
  const StyleParams outlined = Outlined(64);
  // The outline of width 64 is the style that must survive the failures below.
  calls_.SetGlyphStyle(FLASH_STYLE_PARAM_COUNT, outlined.data());
  const auto changed = [](int position, int32_t value) {
    StyleParams params = Everything();
    params[static_cast<size_t>(position)] = value;
    return params;
  };
  const StyleParams negativeWidth = changed(FLASH_STYLE_OUTLINE_WIDTH, -1);
  const StyleParams negativeBlur = changed(FLASH_STYLE_SHADOW_BLUR, -5);
  const StyleParams brightShadow = changed(FLASH_STYLE_SHADOW_G, 256);
  const StyleParams darkBottom = changed(FLASH_STYLE_GRADIENT_BOTTOM_A, -1);
  BoxParams tallAlpha = Box(64, 64, 0);
  tallAlpha[FLASH_BOX_ALPHA] = 300;
  const BoxParams negativeHeight = Box(64, -64, 0);
  const BoxParams negativeRadius = Box(64, 64, -1);
  constexpr int32_t kBoxCount = FLASH_BOX_PARAM_COUNT + 1;
  const struct {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { calls_.SetGlyphStyle(FLASH_STYLE_PARAM_COUNT, negativeWidth.data()); },
       "setGlyphStyle: the outline's width must be 0 or more, not -1"},
      {[&] { calls_.SetGlyphStyle(FLASH_STYLE_PARAM_COUNT, negativeBlur.data()); },
       "setGlyphStyle: the shadow's blur must be 0 or more, not -5"},
      {[&] { calls_.SetGlyphStyle(FLASH_STYLE_PARAM_COUNT, brightShadow.data()); },
       "setGlyphStyle: the shadow's green must be 0..255, not 256"},
      {[&] { calls_.SetGlyphStyle(FLASH_STYLE_PARAM_COUNT, darkBottom.data()); },
       "setGlyphStyle: the gradient's bottom alpha must be 0..255, not -1"},
      {[&] { calls_.SetGlyphStyle(FLASH_STYLE_PARAM_COUNT - 1, outlined.data()); },
       "setGlyphStyle: expected count 23 with its parameters, or 0 for plain glyphs, not 22"},
      {[&] { calls_.SetGlyphStyle(FLASH_STYLE_PARAM_COUNT, nullptr); },
       "setGlyphStyle: expected count 23 with its parameters, or 0 for plain glyphs, not 23"},
      {[&] { calls_.MakeShape("", FLASH_CODE_BOX, kBoxCount, tallAlpha.data()); },
       "makeShape: the box's alpha must be 0..255, not 300"},
      {[&] { calls_.MakeShape("", FLASH_CODE_BOX, kBoxCount, negativeHeight.data()); },
       "makeShape: the box's height must be 0 or more, not -64"},
      {[&] { calls_.MakeShape("", FLASH_CODE_BOX, kBoxCount, negativeRadius.data()); },
       "makeShape: the box's radius must be 0 or more, not -1"},
      {[&] { calls_.MakeShape("", FLASH_CODE_BOX, kCount, Glyph().data()); },
       "makeShape: a box has 7 parameters (count 8), not count 16"},
  };
  // Each failure throws MovieError with exactly this message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_THROW_MSG(c.call(), MovieError, c.message);
  }
  // Only this glyph became a character, and it still takes the width-64 outline, so no failed
  // SetGlyphStyle replaced the style.
  const int32_t id = Shape('o');
  const Movie& movie = calls_.Finish(300, 150, 25);
  EXPECT_EQ(movie.characters.size(), 1u);
  EXPECT_EQ(movie.shapes[*movie.characters[id - 1].shape].style.outline,
            (Stroke{{255, 0, 0, 255}, 64}));
}

TEST_F(MovieCallsTest, TooManyFramesFailsAtTheFrameThatRunsOutAndKeepsTheMovie) {
  const int32_t a = Shape('a');
  // kMaxFrames frames fill the limit, so the next ShowFrame is refused.
  for (int i = 0; i < kMaxFrames; ++i) calls_.ShowFrame();
  EXPECT_THROW_MSG(calls_.ShowFrame(), MovieError, "too many frames for one movie (at most 65535)");
  Place(a, At(1, 1));  // still whole, but no frame can hold this change
  // Finish must close a frame to hold the pending change, and there is no room for one, so it
  // throws too.
  EXPECT_THROW(calls_.Finish(300, 150, 25), MovieError);
}

TEST_F(MovieCallsTest, TooManyCharactersFailsAtTheCallThatRunsOut) {
  // Ids 1 through kMaxCharacters are all made. The letters cycle, so most of them share shapes.
  for (int i = 0; i < kMaxCharacters; ++i) Shape(static_cast<char>('a' + i % 26));
  EXPECT_THROW_MSG(Shape('a'), MovieError, "too many characters for one movie (at most 65535)");
  // The last id made before the failure is still placed, and the frame Finish closes records the
  // change.
  Place(kMaxCharacters, At(0, 0));
  EXPECT_EQ(calls_.Finish(300, 150, 25).frames[0].changes.size(), 1u);
}

}  // namespace
}  // namespace vq::calls
