/*
 * Turns the movie's changes, listed frame by frame, into one track per character, and works out
 * the movie's timing from its 8.8 frame rate. Tracks are collected in a vector indexed by
 * character minus one, so they come out lowest depth first. Characters without a shape, or never
 * placed, are dropped.
 */
#include "export/character_tracks.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace vq::exports {

std::vector<CharacterTrack> CharacterTracks(const model::Movie& movie) {
  std::vector<CharacterTrack> byCharacter(movie.characters.size());
  for (uint32_t frame = 0; frame < movie.frames.size(); ++frame) {
    for (const model::PlacementChange& change : movie.frames[frame].changes) {
      const auto& shape = movie.characters[change.character - 1].shape;
      if (!shape) continue;  // draws nothing wherever it stands
      CharacterTrack& track = byCharacter[change.character - 1];
      track.character = change.character;
      track.shape = *shape;
      auto& keys = track.keys;
      if (!keys.empty() && keys.back().frame == frame) keys.pop_back();  // the later call wins
      if (!keys.empty() && *keys.back().placement == change.placement) continue;
      keys.push_back({frame, &change.placement});
    }
  }
  std::vector<CharacterTrack> tracks;
  for (CharacterTrack& track : byCharacter) {
    if (!track.keys.empty()) tracks.push_back(std::move(track));
  }
  return tracks;
}

Timing MovieTiming(const model::Movie& movie, double holdSeconds) {
  if (movie.frameRate8_8 == 0) {
    throw std::runtime_error("the movie's frame rate is 0, so it never plays on: choose a rate");
  }
  // Written as a negated test so that NaN is refused along with negatives and infinity.
  if (!(holdSeconds >= 0) || !std::isfinite(holdSeconds)) {
    throw std::runtime_error("the hold is " + std::to_string(holdSeconds) +
                             " seconds: it must be 0 or more");
  }
  Timing timing;
  // 8.8 fixed point: 6144 / 256 gives 24 frames per second.
  timing.framesPerSecond = movie.frameRate8_8 / 256.0;
  // A movie with no frames still counts as one frame.
  timing.frameCount = std::max<uint32_t>(1, static_cast<uint32_t>(movie.frames.size()));
  timing.holdSeconds = holdSeconds;
  return timing;
}

}  // namespace vq::exports
