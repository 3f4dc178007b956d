#include "movielib/model_library.h"

#include <new>
#include <stdexcept>

namespace vq::movielib {
namespace {

// Runs one call; a failure reaches the build as libvelloranflash's error channel gives it:
// MovieLibraryError with the failure's message. Running out of memory passes on as it is.
template <typename Call>
decltype(auto) AsLibraryError(Call call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const MovieLibraryError&) {
    throw;
  } catch (const std::exception& error) {
    throw MovieLibraryError(error.what());
  }
}

}  // namespace

calls::MovieCalls& ModelLibrary::Current() {
  if (!calls_) throw MovieLibraryError("no movie has been started (createMovie)");
  return *calls_;
}

void ModelLibrary::createMovie(int32_t /*frameRate: writeMovie's rate is the one kept*/) {
  calls_.reset();
  written_ = false;
  calls_.emplace();
}

void ModelLibrary::setBkColor(int32_t red, int32_t green, int32_t blue) {
  AsLibraryError([&] { Current().SetBkColor(red, green, blue); });
}

void ModelLibrary::setGlyphStyle(int32_t count, const int32_t* params) {
  AsLibraryError([&] { Current().SetGlyphStyle(count, params); });
}

int32_t ModelLibrary::makeShape(const std::string& fontName, int32_t code, int32_t count,
                                const int32_t* params) {
  return AsLibraryError([&] { return Current().MakeShape(fontName.c_str(), code, count, params); });
}

void ModelLibrary::transformObject(int32_t id, int32_t sameId, const TxfmBlock& block) {
  AsLibraryError([&] { Current().TransformObject(id, sameId, block.data()); });
}

void ModelLibrary::showFrame() {
  AsLibraryError([&] { Current().ShowFrame(); });
}

void ModelLibrary::writeMovie(const std::string& /*path: nothing is written*/, int32_t width,
                              int32_t height, int32_t frameRate, int32_t /*flag*/) {
  AsLibraryError([&] { Current().Finish(width, height, frameRate); });
  written_ = true;
}

model::Movie ModelLibrary::TakeMovie() {
  if (!calls_ || !written_) throw MovieLibraryError("no movie has been written (writeMovie)");
  model::Movie movie = calls_->builder().TakeMovie();
  calls_.reset();
  written_ = false;
  return movie;
}

}  // namespace vq::movielib
