/*
 * Validates a movie's cross-references in two passes, characters first and then frames, stopping
 * at the first dangling index.
 */
#include "model/movie_check.h"

#include "model/movie_error.h"

#include <string>

namespace vq::model {

void CheckMovie(const Movie& movie) {
  for (std::size_t i = 0; i < movie.characters.size(); ++i) {
    const std::optional<uint32_t>& shape = movie.characters[i].shape;
    // A character with no shape is valid; only a present index must fall below shapes.size().
    if (shape && *shape >= movie.shapes.size()) {
      throw MovieError("character " + std::to_string(i + 1) + " shows a shape the movie lacks");
    }
  }
  for (std::size_t frame = 0; frame < movie.frames.size(); ++frame) {
    for (const PlacementChange& change : movie.frames[frame].changes) {
      // Ids count from 1, so 0 is rejected as well as any id beyond the character count.
      if (change.character < 1 || change.character > movie.characters.size()) {
        throw MovieError("frame " + std::to_string(frame + 1) + " places character " +
                         std::to_string(change.character) + ", but the movie has " +
                         std::to_string(movie.characters.size()));
      }
    }
  }
}

}  // namespace vq::model
