// The pinned builds' digest reads what each frame shows: the same frames packed otherwise read
// the same, a frame that shows something else does not, and a placement a player would refuse
// is no frame at all.
#include "tests/support/shown_frames.h"

#include "export/swf/movie_file.h"
#include "export/swf/tag_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vq::exports::swf {
namespace {

struct Step {
  bool move;
  int32_t x;  // twips
  int translateBits = 0;
};

// A movie of one character at depth 1, one step a frame.
std::vector<uint8_t> Movie(const std::vector<Step>& steps) {
  const MovieHeader header{8, {Twips{0}, Twips{6000}, Twips{0}, Twips{3000}}, 25 * 256, 2};
  std::vector<uint8_t> body = StartMovie(header);
  WriteTag(body, SetBackgroundColor{{1, 2, 3}});
  for (const Step& step : steps) {
    PlaceObject place;
    place.depth = 1;
    place.isMove = step.move;
    if (!step.move) place.characterId = 1;
    place.matrix = Matrix{65536, 65536, 0, 0, Twips{step.x}, Twips{-step.x}};
    place.translateBits = step.translateBits;
    WriteTag(body, place);
    WriteTag(body, ShowFrame{});
  }
  WriteTag(body, End{});
  return CompressMovie(header, body);
}

std::string Shown(const std::vector<uint8_t>& file) {
  return test::ShownFrames(test::ParseMovie(file));
}

TEST(ShownFramesTest, ReadsWhatEachFrameShowsWhateverThePacking) {
  const std::vector<uint8_t> fewest = Movie({{false, 20}, {true, 40}});
  const std::vector<uint8_t> wide = Movie({{false, 20, 20}, {true, 40, 20}});
  ASSERT_NE(fewest, wide);
  EXPECT_EQ(Shown(fewest), Shown(wide));
  EXPECT_EQ(Shown(fewest),
            "stage 0 6000 0 3000 rate 6400 frames 2\n"
            "tag 9 010203\n"
            "frame 1\n"
            "1: 1 [65536 65536 0 0 20 -20] * 256 256 256 256 + 0 0 0 0\n"
            "frame 2\n"
            "1: 1 [65536 65536 0 0 40 -40] * 256 256 256 256 + 0 0 0 0\n");
  EXPECT_NE(Shown(fewest), Shown(Movie({{false, 20}, {true, 41}})));
}

TEST(ShownFramesTest, RefusesWhatAPlayerRefuses) {
  EXPECT_THROW(Shown(Movie({{true, 20}})), std::runtime_error);                // nothing to move
  EXPECT_THROW(Shown(Movie({{false, 20}, {false, 40}})), std::runtime_error);  // depth taken
}

}  // namespace
}  // namespace vq::exports::swf
