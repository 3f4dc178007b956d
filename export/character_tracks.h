#pragma once
// The movie seen from each character: where it stands in every frame where that changes.
// The vector formats animate characters one by one, where the model lists frames.

#include "model/movie.h"

#include <cstdint>
#include <vector>

namespace vq::exports {

/// A character's placement from a frame on (until its next key).
struct PlacementKey {
  uint32_t frame = 0;
  const model::Placement* placement = nullptr;  // into the movie's frames
};

struct CharacterTrack {
  uint32_t character = 0;  // from 1; its depth
  uint32_t shape = 0;      // index into Movie::shapes
  /// By frame, one key per frame at most (the last change made in it), none that repeats the
  /// placement before it. The first key is the frame where the character appears.
  std::vector<PlacementKey> keys;
};

/// Every character of a movie that holds together (model::CheckMovie) that shows a shape and
/// is placed at least once, lowest depth first.
std::vector<CharacterTrack> CharacterTracks(const model::Movie& movie);

/// How long the movie plays: its frames, at its rate, and then the last frame held.
struct Timing {
  double framesPerSecond = 1;
  uint32_t frameCount = 1;
  double holdSeconds = 0;

  double FramesSeconds() const { return frameCount / framesPerSecond; }
  double TotalSeconds() const { return FramesSeconds() + holdSeconds; }
};

/// The movie's timing with the hold asked for. Throws std::runtime_error for a movie whose
/// frame rate is 0 (it never advances, so it has no timing to export) or a negative hold.
Timing MovieTiming(const model::Movie& movie, double holdSeconds);

}  // namespace vq::exports
