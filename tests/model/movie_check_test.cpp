// A movie from outside the builder checked once: one message for each kind of fault.
#include "model/movie_check.h"

#include "model/movie_error.h"
#include "tests/support/expect_throw.h"

#include <gtest/gtest.h>

#include <functional>

namespace vq::model {
namespace {

// Two shapes, three characters (the last a space), two frames that place them.
Movie Whole() {
  Movie movie;
  movie.shapes.resize(2);
  movie.characters = {{0}, {1}, {std::nullopt}};
  movie.frames = {{{{1, {}}, {3, {}}}}, {{{2, {}}}}};
  return movie;
}

TEST(CheckMovieTest, AMovieThatHoldsTogetherPasses) {
  EXPECT_NO_THROW(CheckMovie(Whole()));
  EXPECT_NO_THROW(CheckMovie(Movie{}));
}

TEST(CheckMovieTest, EachFaultIsNamedWithFramesAndCharactersFromOne) {
  const struct {
    std::function<void(Movie&)> spoil;
    const char* message;
  } cases[] = {
      {[](Movie& m) { m.characters[1].shape = 2; }, "character 2 shows a shape the movie lacks"},
      {[](Movie& m) {
         m.frames[1].changes.push_back({4, {}});
       },
       "frame 2 places character 4, but the movie has 3"},
      {[](Movie& m) { m.frames[0].changes[0].character = 0; },
       "frame 1 places character 0, but the movie has 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Movie movie = Whole();
    c.spoil(movie);
    EXPECT_THROW_MSG(CheckMovie(movie), MovieError, c.message);
  }
}

}  // namespace
}  // namespace vq::model
