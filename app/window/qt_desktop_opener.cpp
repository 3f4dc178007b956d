#include "app/window/qt_desktop_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace vq::window {

void QtDesktopOpener::Open(const std::string& pathOrAddress) {
  const QString target = QString::fromStdString(pathOrAddress);
  const QUrl address(target);
  // A scheme of more than one letter makes an address; anything else is a file path.
  const QUrl url = address.scheme().size() > 1
                       ? address
                       : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
  QDesktopServices::openUrl(url);
}

}  // namespace vq::window
