/*
 * Tests DisplayList, which replays a Movie's per-frame placement changes. DisplayListAt builds the
 * state at a given frame; a freshly built DisplayList sits before frame 0 and moves one frame with
 * each Advance. Character ids count from 1 into movie.characters, and a placement lasts until a
 * later change to the same character.
 */
#include "model/display_list.h"

#include <gtest/gtest.h>

namespace vq::model {
namespace {

// Only the x translation is set, so each value can be told apart by its pixel offset alone.
Placement At(int32_t x) {
  Placement placement;
  placement.matrix.translateX = Twips::FromPixels(x);
  return placement;
}

// Three characters: 1 placed in frame 0 and moved in frame 2, 2 placed in frame 1, 3 never.
Movie ThreeFrames() {
  Movie movie;
  movie.characters.resize(3);
  // Each frame holds one change of {character id, placement}; the braces nest as frame, then its
  // change list, then the change.
  movie.frames = {{{{1, At(10)}}}, {{{2, At(20)}}}, {{{1, At(30)}}}};
  return movie;
}

TEST(DisplayListTest, PlacementsLastUntilReplacedAndUnplacedCharactersAreNotShown) {
  const Movie movie = ThreeFrames();
  struct Case {
    std::size_t frame;
    std::optional<Placement> one, two;
  };
  // At frame 1, character 1 still has its frame-0 placement; frame 2 replaces only character 1,
  // and character 2 keeps At(20).
  for (const Case& c :
       {Case{0, At(10), std::nullopt}, Case{1, At(10), At(20)}, Case{2, At(30), At(20)}}) {
    const DisplayList list = DisplayListAt(movie, c.frame);
    EXPECT_EQ(list.frame(), static_cast<long>(c.frame));
    EXPECT_EQ(list.placement(1), c.one) << "frame " << c.frame;
    EXPECT_EQ(list.placement(2), c.two) << "frame " << c.frame;
    // Character 3 exists but was never placed, so it gets nullopt, not an error.
    EXPECT_EQ(list.placement(3), std::nullopt) << "frame " << c.frame;
  }
}

TEST(DisplayListTest, ChangesInOneFrameApplyInOrder) {
  Movie movie;
  movie.characters.resize(1);
  // Both changes land in the same frame on the same character, and the later one wins.
  movie.frames = {{{{1, At(1)}, {1, At(2)}}}};
  EXPECT_EQ(DisplayListAt(movie, 0).placement(1), At(2));
}

TEST(DisplayListTest, AdvanceStopsAfterTheLastFrame) {
  const Movie movie = ThreeFrames();
  DisplayList list(movie);
  // Before the first Advance, the frame is −1 and nothing is placed.
  EXPECT_EQ(list.frame(), -1);
  EXPECT_EQ(list.placement(1), std::nullopt);
  int frames = 0;
  while (list.Advance()) ++frames;
  // Advance returned true once for each of the three frames; after the last one it returns false
  // and the list stays at frame 2 with its state.
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(list.frame(), 2);
  EXPECT_FALSE(list.Advance());
  EXPECT_EQ(list.placement(1), At(30));
}

TEST(DisplayListTest, AFrameBeyondTheMovieIsAnError) {
  const Movie movie = ThreeFrames();
  // Frame 3 equals frames.size(), which is one past the end; an empty movie has no frame 0 at all.
  EXPECT_THROW(DisplayListAt(movie, 3), std::out_of_range);
  EXPECT_THROW(DisplayListAt(Movie{}, 0), std::out_of_range);
}

TEST(DisplayListTest, AnUnknownCharacterHasNoPlacement) {
  Movie movie;
  movie.characters.resize(1);
  movie.frames = {{{{1, At(5)}}}};
  DisplayList list(movie);
  ASSERT_TRUE(list.Advance());
  EXPECT_EQ(list.placement(1), At(5));
  // Ids 0 and 2 are outside the one character and throw, unlike a known character that is
  // unplaced, which gives nullopt.
  EXPECT_THROW(list.placement(0), std::out_of_range);
  EXPECT_THROW(list.placement(2), std::out_of_range);
}

}  // namespace
}  // namespace vq::model
