#pragma once
// The movie library as the build sees it: seven calls that build one movie.

#include "libvelloranflash/velloranflash_layouts.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vq::movielib {

/// transformObject's eighteen integers, at the positions libvelloranflash/velloranflash_layouts.h
/// names: scale, rotation, translation in movie pixels, colour add terms and colour multiply terms
/// (255 = unchanged), each group behind its presence flag.
using TxfmBlock = std::array<int32_t, FLASH_TXFM_BLOCK_SIZE>;

/// A failed library call; the build ends at that step with this message.
class MovieLibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The seven calls, in the library's own names and argument order. An implementation throws
/// MovieLibraryError when a call fails.
class MovieLibrary {
 public:
  virtual ~MovieLibrary() = default;
  virtual void createMovie(int32_t frameRate) = 0;
  virtual void setBkColor(int32_t red, int32_t green, int32_t blue) = 0;
  /// The style of the glyphs made from now on: count FLASH_STYLE_PARAM_COUNT and the style's
  /// parameters, or 0 for plain glyphs.
  virtual void setGlyphStyle(int32_t count, const int32_t* params) = 0;
  /// params: the glyph parameters; count is one past the last one the library may read.
  virtual int32_t makeShape(const std::string& fontName, int32_t code, int32_t count,
                            const int32_t* params) = 0;
  virtual void transformObject(int32_t id, int32_t sameId, const TxfmBlock& block) = 0;
  virtual void showFrame() = 0;
  virtual void writeMovie(const std::string& path, int32_t width, int32_t height, int32_t frameRate,
                          int32_t flag) = 0;
};

}  // namespace vq::movielib
