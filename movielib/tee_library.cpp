/*
 * Forwards each of the seven movie-library calls to two libraries with the same arguments, first
 * and then second, so that a single build drives both. An exception from first means second is
 * never called for that step. An exception from second comes after first has already acted.
 */
#include "movielib/tee_library.h"

namespace vq::movielib {

void TeeLibrary::createMovie(int32_t frameRate) {
  first_.createMovie(frameRate);
  second_.createMovie(frameRate);
}

void TeeLibrary::setBkColor(int32_t red, int32_t green, int32_t blue) {
  first_.setBkColor(red, green, blue);
  second_.setBkColor(red, green, blue);
}

void TeeLibrary::setGlyphStyle(int32_t count, const int32_t* params) {
  first_.setGlyphStyle(count, params);
  second_.setGlyphStyle(count, params);
}

int32_t TeeLibrary::makeShape(const std::string& fontName, int32_t code, int32_t count,
                              const int32_t* params) {
  // Second's id is discarded, so callers only ever see first's numbering.
  const int32_t id = first_.makeShape(fontName, code, count, params);
  second_.makeShape(fontName, code, count, params);
  return id;
}

void TeeLibrary::transformObject(int32_t id, int32_t sameId, const TxfmBlock& block) {
  first_.transformObject(id, sameId, block);
  second_.transformObject(id, sameId, block);
}

void TeeLibrary::showFrame() {
  first_.showFrame();
  second_.showFrame();
}

void TeeLibrary::writeMovie(const std::string& path, int32_t width, int32_t height,
                            int32_t frameRate, int32_t flag) {
  first_.writeMovie(path, width, height, frameRate, flag);
  second_.writeMovie(path, width, height, frameRate, flag);
}

}  // namespace vq::movielib
