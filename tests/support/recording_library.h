#pragma once
// A movie library for tests: records every call as its trace line and hands out ids 1, 2, ...

#include "movielib/movie_library.h"
#include "movielib/tracing_library.h"

#include <sstream>
#include <string>
#include <vector>

namespace vq::test {

/// Does nothing but count; wrapped in a TracingLibrary it yields the calls as trace lines.
class CountingLibrary : public movielib::MovieLibrary {
 public:
  void createMovie(int32_t) override {}
  void setBkColor(int32_t, int32_t, int32_t) override {}
  void setGlyphStyle(int32_t, const int32_t*) override {}
  int32_t makeShape(const std::string&, int32_t, int32_t, const int32_t*) override {
    return ++shapes;
  }
  void transformObject(int32_t, int32_t, const movielib::TxfmBlock&) override {}
  void showFrame() override { ++frames; }
  void writeMovie(const std::string&, int32_t, int32_t, int32_t, int32_t) override {}

  int32_t shapes = 0;
  int32_t frames = 0;
};

/// A library whose calls are kept as trace lines.
class RecordingLibrary : public movielib::TracingLibrary {
 public:
  RecordingLibrary() : movielib::TracingLibrary(counting_, out_) {}

  /// The calls so far, one trace line each.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  int32_t Frames() const { return counting_.frames; }

 private:
  CountingLibrary counting_;
  std::ostringstream out_;
};

}  // namespace vq::test
