#include "engine/retimed_playback.h"

#include <algorithm>

namespace vq::engine {

RetimedPlayback::RetimedPlayback(movielib::MovieLibrary& library, const TextLayout& layout,
                                 const Retiming& retiming)
    : library_(library),
      player_(library, layout),
      retiming_(retiming),
      before_(static_cast<size_t>(std::max(layout.charCount, 0))),
      after_(before_.size()),
      played_(before_.size()) {}

void RetimedPlayback::Add(const CharAction& action) {
  while (frame_ < action.frame) CloseOriginalFrame();
  after_[static_cast<size_t>(action.charIndex)] = {true, action.txfm};
}

void RetimedPlayback::CloseOriginalFrame() {
  // Frame 0 has no frame before it, and no retimed moment lies before frame 0.
  for (; next_ < retiming_.frames; ++next_) {
    const double time = OriginalTime(retiming_, next_);
    if (!(time < frame_)) break;
    PlayFrame(std::clamp(time - (frame_ - 1), 0.0, 1.0));
  }
  before_ = after_;
  ++frame_;
}

void RetimedPlayback::Finish(int32_t frameCount) {
  while (frame_ < frameCount) CloseOriginalFrame();
  // What is left shows the last original frame itself.
  for (; next_ < retiming_.frames; ++next_) PlayFrame(0);
}

void RetimedPlayback::PlayFrame(double share) {
  for (size_t i = 0; i < before_.size(); ++i) {
    // A character not yet in by the earlier frame is not in yet.
    if (!before_[i].shown) continue;
    const TxfmRec& from = before_[i].txfm;
    const TxfmRec& to = after_[i].txfm;
    const CharState now{true, from == to ? from : Between(from, to, share)};
    if (played_[i] == now) continue;
    player_.ApplyAction(static_cast<int32_t>(i), now.txfm);
    played_[i] = now;
  }
  library_.showFrame();
}

}  // namespace vq::engine
