#pragma once
// A movie library that writes every call into a trace, one line each, and passes it on.

#include "movielib/movie_library.h"

#include <ostream>
#include <string_view>

namespace vq::movielib {

/// Writes each call as a trace line to out, then forwards it to inner. A makeShape line ends
/// with the id the inner library returned, so it is written after the call. A line that out
/// fails to take ends the build there (MovieLibraryError): a trace with a gap is no trace.
class TracingLibrary : public MovieLibrary {
 public:
  TracingLibrary(MovieLibrary& inner, std::ostream& out) : inner_(inner), out_(out) {}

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
  void CheckWritten() const;

  MovieLibrary& inner_;
  std::ostream& out_;
};

/// A UTF-8 text as an ASCII JSON string literal: quotes, backslashes, control and non-ASCII
/// characters escaped (\uXXXX, with surrogate pairs beyond the basic plane).
std::string JsonString(std::string_view utf8);

}  // namespace vq::movielib
