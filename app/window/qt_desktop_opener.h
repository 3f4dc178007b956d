#pragma once
// The desktop's "open" action through Qt.

#include "page/desktop_opener.h"

namespace vq::window {

/// Opens a web address or a local file with the desktop's choice of program.
class QtDesktopOpener : public page::DesktopOpener {
 public:
  void Open(const std::string& pathOrAddress) override;
};

}  // namespace vq::window
