#include "app/capture_movie.h"

#include "app/build_movie.h"
#include "movielib/model_library.h"

#include <new>
#include <stdexcept>

namespace vq::app {

model::Movie CaptureMovie(const std::string& text, const BuildSettings& settings,
                          const engine::TextFont& font, const engine::Random& nextBuildRandom,
                          int32_t jitterSize) {
  try {
    engine::Random random = nextBuildRandom;
    BuildState state;
    state.movieText = text;
    state.textFont = font;
    movielib::ModelLibrary library;
    RunMovieCalls(library, std::string(), settings, state, random, jitterSize);
    model::Movie movie = library.TakeMovie();
    movie.text = text;
    return movie;
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Out of memory");  // as a build says it
  }
}

}  // namespace vq::app
