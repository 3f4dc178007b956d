// make's style of the text: the options read, and the calls a styled build makes.
#include "app/capture_movie.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vq::app {
namespace {

using test::RunMake;
using test::TempFolder;

// Splits on line feeds; a final line feed adds no empty line, while empty lines in between are
// kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits on any run of white space; quotes mean nothing here, so the empty name "" of a box shape
// counts as one word.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Refused in these cases: colours of 5, 7 or 10 hex digits or with a letter past f, a width that
// is negative, fractional or 1001, an offset that is not two comma-separated numbers or has a
// negative or 1001 part, a blur that is no number, and a gradient of one or three colours or with
// a malformed second one.
TEST(MakeStyle, BadValuesAreUsageErrorsThatWriteNothingAndNameTheOption) {
  const struct {
    std::vector<std::string> args;
    const char* option;
  } cases[] = {
      {{"--outline", "12345"}, "--outline"},
      {{"--outline", "ff00ff0"}, "--outline"},
      {{"--outline", "ff00ff00ff"}, "--outline"},
      {{"--outline", "gg0000"}, "--outline"},
      {{"--outline", "000000", "--outline-width", "-1"}, "--outline-width"},
      {{"--outline", "000000", "--outline-width", "1001"}, "--outline-width"},
      {{"--outline", "000000", "--outline-width", "1.5"}, "--outline-width"},
      {{"--outline-width", "3"}, "--outline"},  // a size without its colour
      {{"--shadow", "00000080", "--shadow-offset", "3"}, "--shadow-offset"},
      {{"--shadow", "000000", "--shadow-offset", "-2,2"}, "--shadow-offset"},
      {{"--shadow", "000000", "--shadow-offset", "2,1001"}, "--shadow-offset"},
      {{"--shadow", "000000", "--shadow-offset", "2,2,2"}, "--shadow-offset"},
      {{"--shadow", "000000", "--shadow-blur", "ten"}, "--shadow-blur"},
      {{"--shadow", "000000", "--shadow-blur", ""}, "--shadow-blur"},
      {{"--box", "#12345"}, "--box"},
      {{"--box", "ffffff", "--box-padding", "-4"}, "--box-padding"},
      {{"--box", "ffffff", "--box-radius", "2000"}, "--box-radius"},
      {{"--gradient", "ff0000"}, "--gradient"},
      {{"--gradient", "ff0000,00ff"}, "--gradient"},
      {{"--gradient", "ff0000,00ff00,0000ff"}, "--gradient"},
      {{"--color", "ff000080"}, "--color"},  // the text's own colour stays RRGGBB
  };
  for (const auto& c : cases) {
    // A fresh folder per case, so the empty-set check below sees only this run: neither the movie
    // nor the trace may be written when an option is refused.
    const TempFolder folder;
    std::vector<std::string> args{"--text",  "Hi",
                                  "-o",      (folder / "movie.swf").string(),
                                  "--trace", (folder / "calls.trace").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Labels any failure with the case's first two words.
    SCOPED_TRACE(testing::Message() << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : ""));
    const test::RunResult run = RunMake(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.option), std::string::npos) << run.err;
    EXPECT_EQ(folder.Names(), std::set<std::string>{});
  }
}

// A styled build's calls, read back from its trace.
struct StyledTrace {
  std::vector<std::string> lines;

  // Indexes of every line that starts with start, in trace order. The callers' prefixes end in a
  // space, so that "transformObject 1 1 " does not also match an object 11.
  std::vector<size_t> Find(const std::string& start) const {
    std::vector<size_t> at;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].starts_with(start)) at.push_back(i);
    }
    return at;
  }
};

// Both cases check the same calls, so retiming, easing, a delay and a hold must leave the style
// call, the boxes and their first-frame placements as they are.
TEST(MakeStyle, AStyledBuildSetsTheStyleOnceAndPlacesOneBoxPerLineForTheWholeMovie) {
  const struct {
    const char* name;
    std::vector<std::string> timing;
  } cases[] = {
      {"own timing", {}},
      {"retimed and held",
       {"--duration", "1", "--ease", "in-out", "--delay", "0.2", "--hold", "0.2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder folder;
    std::vector<std::string> args{"--text",
                                  "Ab\n\ncd",
                                  "--size",
                                  "36",
                                  "--seed",
                                  "3",
                                  "-o",
                                  (folder / "m.swf").string(),
                                  "--trace",
                                  (folder / "m.trace").string(),
                                  "--outline",
                                  "ff000080",
                                  "--outline-width",
                                  "3",
                                  "--shadow",
                                  "000000",
                                  "--shadow-offset",
                                  "1,2",
                                  "--shadow-blur",
                                  "4",
                                  "--box",
                                  "00ff0040",
                                  "--box-padding",
                                  "5",
                                  "--box-radius",
                                  "6",
                                  "--gradient",
                                  "ff0000,0000ffcc"};
    args.insert(args.end(), c.timing.begin(), c.timing.end());
    const test::RunResult run = RunMake(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const StyledTrace trace{Lines(test::ReadFile(folder / "m.trace"))};

    // At 36 points a pixel is 3072 / 36 = 85.33 units of the 48-point shape.
    const std::vector<size_t> style = trace.Find("setGlyphStyle ");
    ASSERT_EQ(style.size(), 1u);
    // Compared whole, so any change in the order, rounding or count of the style's values fails
    // here.
    EXPECT_EQ(trace.lines[style[0]],
              "setGlyphStyle 23 1 255 0 0 128 256 1 0 0 0 255 85 171 341 1 255 0 0 255 0 0 255 "
              "204");

    // Two lines with characters, two boxes: made before the style and every glyph, in the
    // box's colour, a pixel of the shape a pixel of the movie.
    const std::vector<size_t> boxes = trace.Find("makeShape \"\" -2 8 ");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes, (std::vector<size_t>{2, 3}));
    EXPECT_LT(boxes.back(), style[0]);
    EXPECT_LT(style[0], trace.Find("makeShape \"Arial\"").front());
    std::vector<std::string> ids;
    std::vector<int> heights;
    for (const size_t at : boxes) {
      const std::vector<std::string> words = Words(trace.lines[at]);
      ASSERT_EQ(words.size(), 13u);
      EXPECT_EQ(std::stoi(words[4]) % 64, 0);  // whole pixels
      heights.push_back(std::stoi(words[5]) / 64);
      // The box radius of 6 pixels is 6 × 64 = 384 units.
      EXPECT_EQ(words[6], std::to_string(6 * 64));
      // The box colour 00ff0040 in decimal: 0, 255, 0 and 0x40 = 64 of alpha.
      EXPECT_EQ(std::vector<std::string>(words.begin() + 7, words.begin() + 11),
                (std::vector<std::string>{"0", "255", "0", "64"}));
      // The shape's id is the last word; the boxes take ids 1 and 2, before any glyph.
      ids.push_back(words.back());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(heights[0], heights[1]);

    // Placed in the first frame at scale 1, never moved, each with the padding around its
    // line's first letter at rest.
    const size_t firstFrameEnds = trace.Find("showFrame").front();
    std::vector<std::vector<std::string>> placements;
    for (const std::string& id : ids) {
      // A box's id appears twice at the start of its transform line; exactly one such line means
      // it is placed once and never moved.
      const std::vector<size_t> placed = trace.Find("transformObject " + id + " " + id + " ");
      ASSERT_EQ(placed.size(), 1u) << "box " << id;
      EXPECT_LT(placed[0], firstFrameEnds);
      placements.push_back(Words(trace.lines[placed[0]]));
      EXPECT_EQ(placements.back()[3], "0") << "no scale";
    }
    // words[9] and words[10] are the placement's x and y, at the same positions in a letter's line
    // as in a box's.
    const auto x = [](const std::vector<std::string>& words) { return std::stoi(words[9]); };
    const auto y = [](const std::vector<std::string>& words) { return std::stoi(words[10]); };
    // The empty line between has no box; the third line stands two line heights down.
    EXPECT_EQ(y(placements[1]) - y(placements[0]), 2 * (heights[0] - 10));
    // Letter ids follow the boxes' 1 and 2: A is 3, b is 4 and c is 5, since neither the line
    // breaks nor the empty line take an id.
    for (const auto& [box, letter] : {std::pair{0, "3"}, std::pair{1, "5"}}) {
      const std::vector<size_t> rest =
          trace.Find(std::string("transformObject ") + letter + " " + letter + " ");
      ASSERT_FALSE(rest.empty());
      ASSERT_LT(rest[0], firstFrameEnds);
      const std::vector<std::string> words = Words(trace.lines[rest[0]]);
      // The first letter at rest sits 5 pixels, the --box-padding, right of and below its box's
      // corner.
      EXPECT_EQ(x(words), x(placements[box]) + 5);
      EXPECT_EQ(y(words), y(placements[box]) + 5);
    }
  }
}

TEST(MakeStyle, TheCapturedMovieDrawsStyledGlyphsOverPlainBoxes) {
  BuildSettings settings;
  settings.effectIndex = 3;  // Typewriter
  settings.style.outline = engine::OutlineStyle{{255, 0, 0, 255}, 2};
  settings.style.box = engine::BoxStyle{{0, 0, 255, 255}, 4, 0};
  engine::TextFont font;
  font.size = 24;
  // Two lines of two letters: characters 0 and 1 are the boxes and 2 to 5 the letters, as the loop
  // below reads them.
  const model::Movie movie = CaptureMovie("ab\ncd", settings, font, engine::Random{});
  ASSERT_EQ(movie.characters.size(), 6u);  // two boxes, four letters
  for (size_t i = 0; i < movie.characters.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(movie.characters[i].shape);
    const model::Shape& shape = movie.shapes[*movie.characters[i].shape];
    if (i < 2) {
      // A box takes none of the text's style, only its own colour.
      EXPECT_TRUE(shape.style.plain());
      EXPECT_EQ(shape.color, (model::Rgba{0, 0, 255, 255}));
    } else {
      EXPECT_EQ(shape.style.outline, (model::Stroke{{255, 0, 0, 255}, 256}));  // 2 px at 24 pt
    }
  }
  // The boxes stand from the first frame and no later frame moves them.
  for (size_t f = 0; f < movie.frames.size(); ++f) {
    const auto& changes = movie.frames[f].changes;
    // Counts changes to characters numbered 2 or less, taken to be the two boxes; frame 0 must
    // hold both, and no later frame may touch them.
    const auto boxes =
        std::count_if(changes.begin(), changes.end(),
                      [](const model::PlacementChange& c) { return c.character <= 2; });
    EXPECT_EQ(boxes, f == 0 ? 2 : 0) << "frame " << f;
  }
}

}  // namespace
}  // namespace vq::app
