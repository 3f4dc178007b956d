/*
 * Forwards every call to the wrapped library, repeating the first shown frame delayFrames_ more
 * times and the last one holdFrames_ more times.
 */
#include "engine/held_frames.h"

namespace vq::engine {

void HeldFramesLibrary::showFrame() {
  library_.showFrame();
  if (shownFirst_) return;
  shownFirst_ = true;
  for (int32_t i = 0; i < delayFrames_; ++i) library_.showFrame();
}

void HeldFramesLibrary::writeMovie(const std::string& path, int32_t width, int32_t height,
                                   int32_t frameRate, int32_t flag) {
  // The repeats must come before the write so they land in the written movie.
  for (int32_t i = 0; i < holdFrames_; ++i) library_.showFrame();
  library_.writeMovie(path, width, height, frameRate, flag);
}

}  // namespace vq::engine
