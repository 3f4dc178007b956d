/*
 * Checks how ActionPlayer turns a character's TxfmRec into a movielib::TxfmBlock and hands it to
 * the library. ActionBlock scales the layout's resting shape scale by the action's percentages and
 * places the character after the widths of the characters before it on its line. It also copies
 * the translation and colour terms across. PlayAction and ApplyAction send that block to
 * transformObject. CountingLibrary stands in where only the returned block matters, and
 * RecordingLibrary where the text of each library call is compared.
 */
#include "engine/actions.h"
#include "engine/choreography.h"

#include "tests/support/recording_library.h"

#include <gtest/gtest.h>

namespace vq::engine {
namespace {

using test::CountingLibrary;
using test::RecordingLibrary;

// Character i gets shape id i + 1. The origin is fixed at (40, 57), which is where the resting
// records in the later tests place the first character.
TextLayout LayoutOf(double shapeScale, std::vector<int32_t> widths) {
  TextLayout layout;
  layout.charCount = static_cast<int32_t>(widths.size());
  for (int32_t i = 0; i < layout.charCount; ++i) layout.shapeIds.push_back(i + 1);
  layout.charWidths = std::move(widths);
  layout.shapeScale = shapeScale;
  layout.originX = 40;
  layout.originY = 57;
  return layout;
}

// All other fields keep their defaults, so there is no translation in y and no colour terms.
TxfmRec Scaled(int32_t scaleX, int32_t scaleY, int32_t x = 0) {
  TxfmRec txfm;
  txfm.scaleX = scaleX;
  txfm.scaleY = scaleY;
  txfm.x = x;
  return txfm;
}

TEST(ActionBlock, ScalesTheRestingScaleRoundingHalvesToEven) {
  const struct {
    int32_t fontSize;
    int32_t scaleX;
    int32_t blockScale;
  } cases[] = {
      // base = Round(size / 48 * 100): 62.5 goes to 62
      {30, 100, 62},
      {18, 100, 38},
      {6, 100, 12},
      {10, 100, 21},
      {48, 100, 100},
      // base 50: the double nearest 0.33 lies above it, so 16.5 is really a little more
      {24, 1, 1},
      {24, 33, 17},
      {24, 50, 25},
      {24, 150, 75},
      {24, 0, 0},
  };
  CountingLibrary library;
  for (const auto& c : cases) {
    // Since shapeScale is fontSize / 48, the base percentage comes from the layout. For example,
    // 30 pt gives 0.625, which is 62.5 % and rounds to 62.
    const TextLayout layout = LayoutOf(c.fontSize / 48.0, {10});
    ActionPlayer player(library, layout);
    // The same percentage goes to both axes, so the X and Y entries are checked against one
    // expected value.
    const movielib::TxfmBlock block = player.ActionBlock(0, Scaled(c.scaleX, c.scaleX));
    EXPECT_EQ(block[FLASH_TXFM_SCALE_X], c.blockScale)
        << c.fontSize << " pt at " << c.scaleX << "%";
    EXPECT_EQ(block[FLASH_TXFM_SCALE_Y], c.blockScale);
    EXPECT_EQ(block[FLASH_TXFM_HAS_SCALE], 1);
  }
}

// Each earlier character adds Round(width × scaleX / 100), rounded on its own with halves to even.
// The raw widths are used, not widths times shapeScale. For example, widths 10 and 13 at 150 %
// give 15 + 20 (19.5 rounds to even), which with x = 40 gives 75.
TEST(ActionBlock, LaysThePrecedingCharactersOutAtTheActionsScale) {
  const struct {
    std::vector<int32_t> widths;
    int32_t charIndex;
    int32_t scaleX;
    int32_t translateX;
  } cases[] = {
      {{10, 13, 7}, 2, 150, 40 + 15 + 20},  // 19.5 rounds to 20
      {{5, 7, 1}, 2, 50, 40 + 2 + 4},       // 2.5 to 2, 3.5 to 4
      {{5, 1}, 1, 10, 40 + 1},              // the double nearest 0.1 lies above it: 0.5 → 1
      {{5, 1}, 1, 50, 40 + 2},
      {{10, 13, 7}, 0, 150, 40},       // the first character stands at x
      {{10, 13, 7}, 2, 0, 40},         // scale 0: everything at x
      {{10, 13, 7}, 2, 100, 40 + 23},  // at rest
  };
  CountingLibrary library;
  for (const auto& c : cases) {
    const TextLayout layout = LayoutOf(0.5, c.widths);
    ActionPlayer player(library, layout);
    EXPECT_EQ(player.ActionBlock(c.charIndex, Scaled(c.scaleX, 100, 40))[FLASH_TXFM_TRANSLATE_X],
              c.translateX)
        << "character " << c.charIndex << " at " << c.scaleX << "%";
  }
}

// No offset carries over between calls. Character 2 gives 35 at 150 % and 23 at rest, and
// character 1 at 150 % gives 15 (10 × 1.5), all with x = 0.
TEST(ActionBlock, MixedScalesInOneListKeepTheirOwnOffsets) {
  CountingLibrary library;
  const TextLayout layout = LayoutOf(0.5, {10, 13, 7});
  ActionPlayer player(library, layout);
  EXPECT_EQ(player.ActionBlock(2, Scaled(150, 100))[FLASH_TXFM_TRANSLATE_X], 35);
  EXPECT_EQ(player.ActionBlock(2, Scaled(100, 100))[FLASH_TXFM_TRANSLATE_X], 23);
  EXPECT_EQ(player.ActionBlock(1, Scaled(150, 100))[FLASH_TXFM_TRANSLATE_X], 15);
}

// The add terms are copied although hasAdd is false. The block's flag before them reads 0 and the
// flag before the multiply terms reads 1. Scale 100 % of shape scale 0.5 gives 50 on each axis.
TEST(ActionBlock, CopiesColourTermsWhateverTheirFlags) {
  CountingLibrary library;
  const TextLayout layout = LayoutOf(0.5, {10});
  ActionPlayer player(library, layout);
  TxfmRec txfm = Scaled(100, 100, 3);
  txfm.y = 9;
  txfm.addR = 1, txfm.addG = 2, txfm.addB = 3, txfm.addA = 4;
  txfm.multR = 5, txfm.multG = 6, txfm.multB = 7, txfm.multA = 8;
  txfm.hasMult = true;
  const movielib::TxfmBlock expected{1, 50, 50, 0, 0, 0, 3, 9, 0, 1, 2, 3, 4, 1, 5, 6, 7, 8};
  EXPECT_EQ(player.ActionBlock(0, txfm), expected);
}

// Frame 7 does not appear in the call. The block shows scale 75 by 50 (150 % and 100 % of 50) and
// translate 75 = 40 + 15 + 20.
TEST(PlayAction, CallsTransformObjectWithTheCharactersIdTwice) {
  RecordingLibrary library;
  const TextLayout layout = LayoutOf(0.5, {10, 13, 7});
  ActionPlayer player(library, layout);
  player.PlayAction({2, 7, Scaled(150, 100, 40)});
  EXPECT_EQ(library.Lines(),
            std::vector<std::string>{"transformObject 3 3 1 75 50 0 0 0 75 0 0 0 0 0 0 0 0 0 0 0"});
}

// Two lines: "ab" at the origin, "c" 5 pixels to the left and 30 below.
TextLayout TwoLines() {
  TextLayout layout = LayoutOf(0.5, {10, 13, 7});
  // Each entry reads as first character index, x offset and y offset, matching the comment above.
  layout.lines = {{0, 0, 0}, {2, -5, 30}};
  return layout;
}

// x is txfm.x plus the line's own x plus the scaled widths of the earlier characters on that line
// only. Character 2 starts the second line, so nothing precedes it: at 200 % it stays at 1000 − 5.
TEST(ActionBlock, PlacesACharacterFromTheStartOfItsOwnLine) {
  CountingLibrary library;
  const TextLayout layout = TwoLines();
  ActionPlayer player(library, layout);
  const struct {
    int32_t charIndex;
    int32_t scaleX;
    int32_t x, y;
  } cases[] = {
      {1, 100, 10, 0},  // after "a" on the first line
      {2, 100, -5, 30},
      {1, 200, 20, 0},
      {2, 200, -5, 30},  // the line's own start is not scaled
  };
  for (const auto& c : cases) {
    TxfmRec txfm = Scaled(c.scaleX, 100, 1000);
    txfm.y = 2000;
    const movielib::TxfmBlock block = player.ActionBlock(c.charIndex, txfm);
    EXPECT_EQ(block[FLASH_TXFM_TRANSLATE_X], 1000 + c.x) << c.charIndex << " " << c.scaleX;
    EXPECT_EQ(block[FLASH_TXFM_TRANSLATE_Y], 2000 + c.y) << c.charIndex << " " << c.scaleX;
  }
}

TEST(ActionPlayer, PlacesTheRestingLinesEachAtItsOwnCorner) {
  const TextLayout layout = TwoLines();
  RecordingLibrary library;
  ActionPlayer player(library, layout);
  // RestRecord places every character at scale 100 %, which gives 50 here. The third character
  // lands at 40 − 5 = 35 and 57 + 30 = 87, and the second at 40 + 10 = 50.
  for (int32_t i = 0; i < layout.charCount; ++i) player.ApplyAction(i, RestRecord(layout));
  EXPECT_EQ(library.Lines(),
            (std::vector<std::string>{
                "transformObject 1 1 1 50 50 0 0 0 40 57 1 0 0 0 0 1 255 255 255 255",
                "transformObject 2 2 1 50 50 0 0 0 50 57 1 0 0 0 0 1 255 255 255 255",
                "transformObject 3 3 1 50 50 0 0 0 35 87 1 0 0 0 0 1 255 255 255 255",
            }));
}

}  // namespace
}  // namespace vq::engine
