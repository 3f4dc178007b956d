/*
 * Plays a choreography: the text at rest in frame 0 when there is a lead-in, then the effect's
 * actions shifted past the lead-in and kept in non-decreasing frame order, then an optional rest
 * frame, then Finish with the frame count.
 */
#include "engine/choreography.h"

#include <algorithm>

namespace vq::engine {

namespace {

/// The effect's actions moved behind the lead-in, each no earlier than the one before it.
class AfterLeadIn : public ActionSink {
 public:
  AfterLeadIn(ActionSink& to, int32_t leadIn) : to_(to), shift_(leadIn), frame_(leadIn) {}
  void Add(const CharAction& action) override {
    // With a lead-in of 3, actions in frames 0, 2 and 1 go into frames 3, 5 and 5.
    frame_ = std::max(frame_, shift_ + action.frame);
    to_.Add({action.charIndex, frame_, action.txfm});
  }
  void Expect(std::size_t count) override { to_.Expect(count); }
  int32_t frame() const { return frame_; }

 private:
  ActionSink& to_;
  int32_t shift_;
  int32_t frame_;  // the latest frame an action went into
};

void PlaceAtRest(const TextLayout& layout, int32_t frame, ActionSink& sink) {
  const TxfmRec rest = RestRecord(layout);
  for (int32_t i = 0; i < layout.charCount; ++i) sink.Add({i, frame, rest});
}

}  // namespace

TxfmRec RestRecord(const TextLayout& layout) {
  TxfmRec rest;
  rest.scaleX = 100;
  rest.scaleY = 100;
  rest.x = layout.originX;
  rest.y = layout.originY;
  rest.hasAdd = true;
  rest.hasMult = true;
  rest.multR = rest.multG = rest.multB = rest.multA = 255;
  return rest;
}

int32_t PlayChoreography(const Choreography& choreography, const TextLayout& layout,
                         Playback& playback) {
  if (choreography.leadInFrames > 0) PlaceAtRest(layout, 0, playback);
  // A negative lead-in counts as none.
  AfterLeadIn effect(playback, std::max(choreography.leadInFrames, 0));
  choreography.effect(effect);
  // With no effect actions, last stays at the lead-in, so the movie has leadIn + 1 frames.
  int32_t last = effect.frame();
  if (choreography.restAfter) PlaceAtRest(layout, ++last, playback);
  playback.Finish(last + 1);
  return last + 1;
}

}  // namespace vq::engine
