#pragma once
// A wizard and its preview with the real capture and renderer, in a scratch folder of their
// own: the wizard's builds hand back their movie model in place of a file.

#include "app/window/build_preview_source.h"
#include "app/window/preview_window.h"
#include "app/window/wizard_window.h"
#include "movielib/model_library.h"
#include "tests/app/window/find_control.h"
#include "tests/app/window/window_fakes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdint>

namespace vq::window {

struct PreviewedWizard {
  explicit PreviewedWizard(uint32_t randomState) {
    QDir::setCurrent(folder.path());
    random.randomState = randomState;
  }

  /// Shows the wizard and opens its preview with F5; false when either is never shown.
  bool OpenPreview() {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QTest::keyClick(&window, Qt::Key_F5);
    return QTest::qWaitForWindowExposed(&preview);
  }

  /// Builds the movie as "Create Flash Movie!" does and returns it; this draws from the
  /// random state.
  model::Movie Build() {
    dialogs.savePath = "clip.swf";
    QTest::mouseClick(FindControl<QToolButton>(window, "SpeedButton2"), Qt::LeftButton);
    return library.TakeMovie();
  }

  QTemporaryDir folder;
  FakeDialogs dialogs;
  test::RecordingOpener opener;
  movielib::ModelLibrary library;
  engine::Random random;
  WizardWindow window{dialogs, opener, library, random};
  BuildPreviewSource source;
  FakeExportDialogs exportDialogs;
  PreviewWindow preview{window, source, exportDialogs};
};

}  // namespace vq::window
