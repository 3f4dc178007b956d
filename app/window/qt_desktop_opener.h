#pragma once
// The desktop's "open" action through Qt.

#include "page/desktop_opener.h"

/// Opens a web address or a local file with the desktop's choice of program.
class QtDesktopOpener : public DesktopOpener {
 public:
  void Open(const std::string& pathOrAddress) override;
};
