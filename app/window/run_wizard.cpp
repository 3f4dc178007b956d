#include "app/window/run_wizard.h"

#include "app/window/build_preview_source.h"
#include "app/window/preview_window.h"
#include "app/window/qt_desktop_opener.h"
#include "app/window/qt_export_dialogs.h"
#include "app/window/qt_wizard_dialogs.h"
#include "app/window/wizard_window.h"
#include "engine/random.h"
#include "movielib/flash_library.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vq::window {
namespace {

// Qt's own words while it looks for a display, held back: shown once the display is open,
// dropped when there is none and the user is told in one line what to do instead.
std::vector<std::pair<QtMsgType, QString>> heldMessages;

void HoldWhileOpeningTheDisplay(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(
        "velloran-quernel: no display to open the window on; build a movie without one with "
        "\"velloran-quernel make --text TEXT -o FILE\" (see velloran-quernel make --help)\n",
        stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  heldMessages.emplace_back(type, text);
}

}  // namespace

int RunWizard(int argc, char** argv) {
  const QtMessageHandler qtHandler = qInstallMessageHandler(HoldWhileOpeningTheDisplay);
  QApplication application(argc, argv);
  qInstallMessageHandler(qtHandler);
  for (const auto& [type, text] : std::exchange(heldMessages, {})) {
    qtHandler(type, QMessageLogContext(), text);
  }
  QApplication::setApplicationName(QStringLiteral("Velloran Quernel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Velloran Quernel"));

  movielib::FlashLibrary library;
  engine::Random random;
  QtDesktopOpener opener;
  QtWizardDialogs dialogs;
  BuildPreviewSource previewSource;
  WizardWindow window(dialogs, opener, library, random);
  QtExportDialogs exportDialogs;
  PreviewWindow preview(window, previewSource, exportDialogs);
  dialogs.SetParent(&window);
  exportDialogs.SetParent(&preview);
  window.show();
  return QApplication::exec();
}

}  // namespace vq::window
