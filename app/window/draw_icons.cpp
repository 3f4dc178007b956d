// Draws the program's icon for the desktop's menu, as the window draws it for itself:
// draw_icons FOLDER SIZE... writes FOLDER/SIZExSIZE/apps/velloran-quernel.png for each size.

#include "app/window/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc < 3) {
    std::fputs("usage: draw_icons FOLDER SIZE...\n", stderr);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    if (!QDir().mkpath(apps) || !vq::window::IconPicture(size).save(
                                    apps + QStringLiteral("/velloran-quernel.png"), "PNG")) {
      std::fprintf(stderr, "draw_icons: cannot write the %d-pixel icon in %s\n", size, argv[1]);
      return 1;
    }
  }
  return 0;
}
