/*
 * Wraps each libvelloranflash entry point: every method forwards its arguments, passing strings as
 * C strings and the transform block as its data pointer. It then asks the library's error channel
 * whether the call failed.
 */
#include "movielib/flash_library.h"

#include "libvelloranflash/velloranflash.h"

namespace vq::movielib {
namespace {

void ThrowIfFailed() {
  // A non-null message from flashLastError means the last call failed, and it becomes the text of
  // a MovieLibraryError.
  if (const char* message = flashLastError()) throw MovieLibraryError(message);
}

}  // namespace

void FlashLibrary::createMovie(int32_t frameRate) {
  ::createMovie(frameRate);
  ThrowIfFailed();
}

void FlashLibrary::setBkColor(int32_t red, int32_t green, int32_t blue) {
  ::setBkColor(red, green, blue);
  ThrowIfFailed();
}

void FlashLibrary::setGlyphStyle(int32_t count, const int32_t* params) {
  ::setGlyphStyle(count, params);
  ThrowIfFailed();
}

int32_t FlashLibrary::makeShape(const std::string& fontName, int32_t code, int32_t count,
                                const int32_t* params) {
  // The id is read before the check and is returned only when no error was reported.
  const int32_t id = ::makeShape(fontName.c_str(), code, count, params);
  ThrowIfFailed();
  return id;
}

void FlashLibrary::transformObject(int32_t id, int32_t sameId, const TxfmBlock& block) {
  ::transformObject(id, sameId, block.data());
  ThrowIfFailed();
}

void FlashLibrary::showFrame() {
  ::showFrame();
  ThrowIfFailed();
}

void FlashLibrary::writeMovie(const std::string& path, int32_t width, int32_t height,
                              int32_t frameRate, int32_t flag) {
  ::writeMovie(path.c_str(), width, height, frameRate, flag);
  ThrowIfFailed();
}

}  // namespace vq::movielib
