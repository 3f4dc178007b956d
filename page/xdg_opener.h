#pragma once
// The desktop's "open" action where there is no Qt application: the freedesktop xdg-open tool.

#include <string>

#include "page/desktop_opener.h"

namespace vq::page {

/// Starts `xdg-open PATH` (found on PATH) and returns at once, without waiting for the viewer.
/// Nothing is reported: with no xdg-open or no desktop to open on, nothing happens.
class XdgOpener : public DesktopOpener {
 public:
  void Open(const std::string& pathOrAddress) override;
};

}  // namespace vq::page
