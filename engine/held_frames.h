#pragma once
// The first frame held before the choreography starts and the last one after it ends, as
// repeats of the frame through the movie library.

#include "movielib/movie_library.h"

#include <cstdint>

namespace vq::engine {

/// Passes every call on to library, showing the first frame delayFrames more times and, when
/// the movie is written, the last frame holdFrames more times.
class HeldFramesLibrary : public movielib::MovieLibrary {
 public:
  HeldFramesLibrary(movielib::MovieLibrary& library, int32_t delayFrames, int32_t holdFrames)
      : library_(library), delayFrames_(delayFrames), holdFrames_(holdFrames) {}

  void createMovie(int32_t frameRate) override { library_.createMovie(frameRate); }
  void setBkColor(int32_t red, int32_t green, int32_t blue) override {
    library_.setBkColor(red, green, blue);
  }
  void setGlyphStyle(int32_t count, const int32_t* params) override {
    library_.setGlyphStyle(count, params);
  }
  int32_t makeShape(const std::string& fontName, int32_t code, int32_t count,
                    const int32_t* params) override {
    return library_.makeShape(fontName, code, count, params);
  }
  void transformObject(int32_t id, int32_t sameId, const movielib::TxfmBlock& block) override {
    library_.transformObject(id, sameId, block);
  }
  void showFrame() override;
  void writeMovie(const std::string& path, int32_t width, int32_t height, int32_t frameRate,
                  int32_t flag) override;

 private:
  movielib::MovieLibrary& library_;
  int32_t delayFrames_;
  int32_t holdFrames_;
  bool shownFirst_ = false;
};

}  // namespace vq::engine
