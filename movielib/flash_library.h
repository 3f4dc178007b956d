#pragma once
// The movie library bound to libvelloranflash.

#include "movielib/movie_library.h"

namespace vq::movielib {

/// Calls libvelloranflash and turns a failure its error channel reports into
/// MovieLibraryError.
class FlashLibrary : public MovieLibrary {
 public:
  void createMovie(int32_t frameRate) override;
  void setBkColor(int32_t red, int32_t green, int32_t blue) override;
  void setGlyphStyle(int32_t count, const int32_t* params) override;
  int32_t makeShape(const std::string& fontName, int32_t code, int32_t count,
                    const int32_t* params) override;
  void transformObject(int32_t id, int32_t sameId, const TxfmBlock& block) override;
  void showFrame() override;
  void writeMovie(const std::string& path, int32_t width, int32_t height, int32_t frameRate,
                  int32_t flag) override;
};

}  // namespace vq::movielib
