#pragma once
// The movie library in process: the calls build a movie model and hand it back, writing
// nothing.

#include "calls/movie_calls.h"
#include "model/movie.h"
#include "movielib/movie_library.h"

#include <optional>

namespace vq::movielib {

/// The seven calls with libvelloranflash's semantics and error messages, filling a model.
/// writeMovie closes the movie as libvelloranflash does (stage size and rate) but writes no
/// file; TakeMovie then hands the model over.
class ModelLibrary : public MovieLibrary {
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

  /// The movie that writeMovie closed; throws MovieLibraryError when none was.
  model::Movie TakeMovie();

 private:
  calls::MovieCalls& Current();

  std::optional<calls::MovieCalls> calls_;
  bool written_ = false;
};

}  // namespace vq::movielib
