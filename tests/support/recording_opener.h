#pragma once
// The desktop opener's stand-in: remembers what it was asked to open.

#include <string>
#include <vector>

#include "page/desktop_opener.h"

namespace vq::test {

class RecordingOpener : public page::DesktopOpener {
 public:
  void Open(const std::string& pathOrAddress) override { opened.push_back(pathOrAddress); }
  std::vector<std::string> opened;
};

}  // namespace vq::test
