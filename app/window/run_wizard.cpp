#include "app/window/run_wizard.h"

#include "app/window/build_preview_source.h"
#include "app/window/preview_window.h"
#include "app/window/qt_desktop_opener.h"
#include "app/window/qt_wizard_dialogs.h"
#include "app/window/wizard_window.h"
#include "engine/random.h"
#include "movielib/flash_library.h"

#include <QApplication>

int RunWizard(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velloran Quernel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Velloran Quernel"));

  FlashLibrary library;
  Random random;
  QtDesktopOpener opener;
  QtWizardDialogs dialogs;
  BuildPreviewSource previewSource;
  WizardWindow window(dialogs, opener, library, random);
  PreviewWindow preview(window, previewSource);
  dialogs.SetParent(&window);
  window.show();
  return QApplication::exec();
}
