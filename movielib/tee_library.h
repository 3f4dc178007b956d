#pragma once
// A movie library that passes every call on to two libraries, so that one build feeds both.

#include "movielib/movie_library.h"

namespace vq::movielib {

/// Makes each call on first, then on second. makeShape answers with first's id: both hand out
/// ids in the order of the calls. A failure of either ends the call there (second is not called
/// when first fails).
class TeeLibrary : public MovieLibrary {
 public:
  TeeLibrary(MovieLibrary& first, MovieLibrary& second) : first_(first), second_(second) {}

  void createMovie(int32_t frameRate) override;
  void setBkColor(int32_t red, int32_t green, int32_t blue) override;
  void setGlyphStyle(int32_t count, const int32_t* params) override;
  int32_t makeShape(const std::string& fontName, int32_t code, int32_t count,
                    const int32_t* params) override;
  void transformObject(int32_t id, int32_t sameId, const TxfmBlock& block) override;
  void showFrame() override;
  void writeMovie(const std::string& path, int32_t width, int32_t height, int32_t frameRate,
                  int32_t flag) override;

 private:
  MovieLibrary& first_;
  MovieLibrary& second_;
};

}  // namespace vq::movielib
