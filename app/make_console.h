#pragma once
// Where one run of make reports: what it wrote, its warnings, and whether a person watches.

#include <ostream>

namespace vq::app {

struct MakeConsole {
  std::ostream& out;  // the files written
  std::ostream& err;  // warnings and hints
  bool terminal;      // err is a terminal: progress and hints are worth showing
};

}  // namespace vq::app
