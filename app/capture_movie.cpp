#include "app/capture_movie.h"

#include "app/build_movie.h"

#include <new>
#include <stdexcept>

namespace vq::app {

model::Movie CaptureMovie(const std::string& text, const BuildSettings& settings,
                          const engine::TextFont& font, const engine::Random& nextBuildRandom,
                          int32_t jitterSize) {
  try {
    engine::Random random = nextBuildRandom;
    // The exporters show the hold as time of their own; the frames stop at the last one.
    BuildSettings unheld = settings;
    unheld.timing.holdSeconds = 0;
    BuildState state;
    state.movieText = text;
    state.textFont = font;
    movielib::ModelLibrary library;
    RunMovieCalls(library, std::string(), unheld, state, random, jitterSize);
    return CapturedMovieOf(library, text);
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Out of memory");  // as a build says it
  }
}

model::Movie CapturedMovieOf(movielib::ModelLibrary& library, const std::string& text) {
  model::Movie movie = library.TakeMovie();
  movie.text = text;
  return movie;
}

}  // namespace vq::app
