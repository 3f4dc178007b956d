// The encoder on models that the library's calls never make: it writes what a player accepts
// or refuses the model, and never writes a field it cannot hold.
#include "export/swf/swf_encoder.h"

#include "calls/glyph_loading.h"
#include "model/movie_error.h"
#include "tests/support/swf_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace vq::exports::swf {
namespace {

model::Movie OneGlyph() {
  model::GlyphKey key;
  key.family = "DejaVu Sans";
  key.code = 'A';
  model::Movie movie;
  movie.width = model::Twips::FromPixels(300);
  movie.height = model::Twips::FromPixels(150);
  movie.frameRate8_8 = 25 * 256;
  movie.shapes.push_back({*calls::LoadGlyph(key), {0, 0, 255, 255}, {}});
  movie.characters = {{0}, {std::nullopt}};
  return movie;
}

model::PlacementChange At(uint32_t character, int32_t x) {
  model::PlacementChange change{character, {}};
  change.placement.matrix.translateX = model::Twips::FromPixels(x);
  return change;
}

TEST(SwfEncoderTest, AMovieWithoutFramesGetsOne) {
  const test::ReadMovie movie = test::ParseMovie(EncodeMovie(OneGlyph()));
  EXPECT_EQ(movie.frameCount, 1);
  EXPECT_EQ(movie.Codes(),
            (std::vector<uint16_t>{test::kFileAttributes, test::kShowFrame, test::kEnd}));
  EXPECT_EQ(movie.xMax, 6000);
  EXPECT_EQ(movie.frameRate, 25 * 256);
}

TEST(SwfEncoderTest, WritesOnlyWhatChangesTheDisplayList) {
  model::Movie model = OneGlyph();
  model.frames.push_back({{At(1, 5), At(2, 5)}});  // character 2 has no shape
  model.frames.push_back({{At(1, 5)}});            // the same again
  model.frames.push_back({{At(1, 6)}});
  const test::ReadMovie movie = test::ParseMovie(EncodeMovie(model));
  EXPECT_EQ(movie.frameCount, 3);
  EXPECT_EQ(movie.Count(test::kDefineShape), 1u);
  ASSERT_EQ(movie.Count(test::kPlaceObject2), 2u);
  std::vector<test::ReadPlace> places;
  for (const auto& tag : movie.tags) {
    if (tag.code == test::kPlaceObject2) places.push_back(test::ParsePlaceObject2(tag.body));
  }
  EXPECT_FALSE(places[0].move);
  EXPECT_EQ(places[0].depth, 1);
  EXPECT_TRUE(places[1].move);
  ASSERT_TRUE(places[1].matrix);
  EXPECT_EQ(places[1].matrix->translateX, 120);
}

TEST(SwfEncoderTest, FramesEncodedAsTheyCloseGiveTheFileOfTheWholeModel) {
  // The encoder reads the movie's shapes and characters as they grow and is given the frames
  // one by one; a file made half-way leaves it ready for more frames.
  model::Movie growing = OneGlyph();
  growing.characters.resize(1);
  growing.background = model::Rgb{1, 2, 3};
  MovieEncoder encoder(growing);
  EXPECT_EQ(encoder.File(), EncodeMovie(growing));  // no frames yet: one empty frame

  model::Movie whole = growing;
  const model::Frame first{{At(1, 5)}};
  encoder.WriteFrame(first);
  whole.frames.push_back(first);
  EXPECT_EQ(encoder.File(), EncodeMovie(whole));

  growing.characters.push_back({0});  // a second character showing the same shape
  whole.characters.push_back({0});
  const model::Frame second{{At(2, 7), At(1, 6)}};
  encoder.WriteFrame(second);
  whole.frames.push_back(second);
  growing.width = whole.width = model::Twips::FromPixels(40000);
  const std::vector<uint8_t> file = encoder.File();
  EXPECT_EQ(file, EncodeMovie(whole));
  const test::ReadMovie movie = test::ParseMovie(file);
  EXPECT_EQ(movie.frameCount, 2);
  EXPECT_EQ(movie.xMax, 800000);
  EXPECT_EQ(movie.Count(test::kSetBackgroundColor), 1u);
}

TEST(SwfEncoderTest, ALongMovieDecodesToItsPlacementsInWhicheverPackingWasChosen) {
  // Past the trial the encoder goes on in one packing of the placements only.
  model::Movie model = OneGlyph();
  model.characters = {{0}, {0}};
  for (int32_t f = 0; f < 60000; ++f) {
    model.frames.push_back({{At(1, f % 997), At(2, -(f % 13) * 300)}});
  }
  const test::ReadMovie movie = test::ParseMovie(EncodeMovie(model));
  std::size_t frame = 0;
  std::map<uint16_t, int32_t> x;  // by depth
  for (const test::ReadTag& tag : movie.tags) {
    if (tag.code == test::kShowFrame) {
      const int32_t f = static_cast<int32_t>(frame++);
      ASSERT_EQ(x[1], f % 997 * 20) << "frame " << f;
      ASSERT_EQ(x[2], -(f % 13) * 6000) << "frame " << f;
    } else if (tag.code == test::kPlaceObject2) {
      const test::ReadPlace place = test::ParsePlaceObject2(tag.body);
      if (place.matrix) x[place.depth] = place.matrix->translateX;
    }
  }
  EXPECT_EQ(frame, 60000u);
}

TEST(SwfEncoderTest, ACharacterPlacedTwiceInAFrameEndsWhereItsLastPlacementPutsIt) {
  // A frame's placements are written grouped by height, which must not reorder one depth's.
  model::Movie model = OneGlyph();
  model.characters = {{0}, {0}};
  const auto atHeight = [](uint32_t character, int32_t y) {
    model::PlacementChange change{character, {}};
    change.placement.matrix.translateY = model::Twips::FromPixels(y);
    return change;
  };
  model.frames.push_back({{atHeight(1, 0), atHeight(2, 0)}});
  model.frames.push_back({{atHeight(1, 50), atHeight(2, 10), atHeight(1, 5)}});
  const test::ReadMovie movie = test::ParseMovie(EncodeMovie(model));
  std::map<uint16_t, int32_t> y;  // by depth
  for (const test::ReadTag& tag : movie.tags) {
    if (tag.code != test::kPlaceObject2) continue;
    const test::ReadPlace place = test::ParsePlaceObject2(tag.body);
    if (place.matrix) y[place.depth] = place.matrix->translateY;
  }
  EXPECT_EQ(y[1], 100);
  EXPECT_EQ(y[2], 200);
}

TEST(SwfEncoderTest, RefusesWhatTheFormatCannotHold) {
  model::Movie unknown = OneGlyph();
  unknown.frames.push_back({{At(3, 0)}});
  EXPECT_THROW(EncodeMovie(unknown), model::MovieError);

  model::Movie frames = OneGlyph();
  frames.frames.resize(65536);
  EXPECT_THROW(EncodeMovie(frames), std::length_error);

  model::Movie characters = OneGlyph();
  characters.characters.resize(65536);
  EXPECT_THROW(EncodeMovie(characters), std::length_error);
}

}  // namespace
}  // namespace vq::exports::swf
