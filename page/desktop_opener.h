#pragma once
// The desktop's "open" action, for a page or a web address.

#include <string>

namespace vq::page {

/// Hands a file path or an address to the desktop. Its outcome is not looked at.
class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  virtual void Open(const std::string& pathOrAddress) = 0;
};

}  // namespace vq::page
