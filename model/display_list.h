#pragma once
// The display list a player keeps while it plays a movie: the placement of every character
// as the frames so far have left it.

#include "model/movie.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vq::model {

class DisplayList {
 public:
  /// Before the first frame: no character is shown. The movie holds together (CheckMovie).
  explicit DisplayList(const Movie& movie);

  /// Plays the next frame's changes; returns false, changing nothing, after the last frame.
  bool Advance();

  /// The frame shown now, from 0; -1 before the first Advance.
  long frame() const { return frame_; }

  /// The placement of character `character` (from 1), or none while it was never placed.
  const std::optional<Placement>& placement(uint32_t character) const;

  /// Placements by character, index 0 for character 1: the drawing order, back to front.
  const std::vector<std::optional<Placement>>& placements() const { return placements_; }

 private:
  const Movie& movie_;
  std::vector<std::optional<Placement>> placements_;
  long frame_ = -1;
};

/// The display list of frame `frame` (from 0) of a movie: every frame up to it played.
/// Throws std::out_of_range when the movie has no such frame.
DisplayList DisplayListAt(const Movie& movie, std::size_t frame);

}  // namespace vq::model
