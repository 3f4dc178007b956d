#pragma once
// The whole choreography a build shows: the text at rest for the lead-in, the effect's
// actions, and the text at rest again after them, as actions counted from the movie's first
// frame.

#include "engine/actions.h"
#include "engine/text_layout.h"

#include <cstdint>
#include <functional>

namespace vq::engine {

/// Where a whole choreography goes: its actions in frame order, then its end.
class Playback : public ActionSink {
 public:
  /// The choreography is over after frameCount frames: every one of them is shown.
  virtual void Finish(int32_t frameCount) = 0;
};

/// The effect and what the driver shows around it.
struct Choreography {
  std::function<void(ActionSink&)> effect;  // its actions, in frames from 0
  int32_t leadInFrames = 0;  // frames of the text at rest before the effect; 0 for none
  bool restAfter = false;    // one frame after the effect's last, the text comes to rest
};

/// Where a character stands at rest: the centred line at the font's size, colour unchanged.
TxfmRec RestRecord(const TextLayout& layout);

/// Plays the choreography of layout's characters into playback and finishes it. Actions come
/// in frame order: one whose frame has passed goes into the frame being made. Returns the
/// number of frames.
int32_t PlayChoreography(const Choreography& choreography, const TextLayout& layout,
                         Playback& playback);

}  // namespace vq::engine
