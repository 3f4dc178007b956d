/*
 * Replays a movie's frames into one optional placement per character, starting before frame 0.
 * Advance applies the next frame's changes, and DisplayListAt builds a fresh list and advances it
 * to the frame asked for. Indexing relies on a movie that passed CheckMovie.
 */
#include "model/display_list.h"

#include <stdexcept>
#include <string>

namespace vq::model {

DisplayList::DisplayList(const Movie& movie)
    : movie_(movie), placements_(movie.characters.size()) {}

bool DisplayList::Advance() {
  const auto next = static_cast<std::size_t>(frame_ + 1);
  if (next >= movie_.frames.size()) return false;
  for (const PlacementChange& change : movie_.frames[next].changes) {
    // Character n sits at index n - 1, and the change replaces its whole placement rather than
    // merging into it.
    placements_[change.character - 1] = change.placement;
  }
  frame_ = static_cast<long>(next);
  return true;
}

const std::optional<Placement>& DisplayList::placement(uint32_t character) const {
  if (character < 1 || character > placements_.size()) {
    throw std::out_of_range("no character " + std::to_string(character));
  }
  return placements_[character - 1];
}

DisplayList DisplayListAt(const Movie& movie, std::size_t frame) {
  if (frame >= movie.frames.size()) {
    throw std::out_of_range("no frame " + std::to_string(frame + 1) + " in a movie of " +
                            std::to_string(movie.frames.size()) + " frames");
  }
  DisplayList list(movie);
  while (list.frame() < static_cast<long>(frame)) list.Advance();
  return list;
}

}  // namespace vq::model
