// How long after a keystroke the preview shows the new movie's first frame, with a
// 100-character text in the wizard: the settling pause, the capture of the whole build in
// memory and the drawing of the frame, for every effect. Each key is typed once the previous
// frame is shown, as a person typing at a normal pace meets it; half of them are Backspace, so
// the text stays at 100 and 101 characters.

#include "app/effect_table.h"
#include "app/window/build_preview_source.h"
#include "app/window/preview_window.h"
#include "app/window/qt_desktop_opener.h"
#include "app/window/qt_export_dialogs.h"
#include "app/window/qt_wizard_dialogs.h"
#include "app/window/wizard_window.h"
#include "movielib/model_library.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vq::window {
namespace {

constexpr int kKeystrokes = 40;
constexpr int kTimeoutMs = 10000;
const char kText[] =
    "The quick brown fox jumps over the lazy dog while five boxing wizards jump quickly past it.";

// Runs the event loop until the preview shows a frame; the milliseconds since `since` then.
double WaitForFrame(PreviewWindow& preview, const QElapsedTimer& since) {
  QEventLoop loop;
  double elapsed = -1;
  const auto shown = QObject::connect(&preview, &PreviewWindow::frameShown, &loop, [&] {
    elapsed = static_cast<double>(since.nsecsElapsed()) / 1e6;
    loop.quit();
  });
  QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(shown);
  return elapsed;
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace
}  // namespace vq::window

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vq::window::QtWizardDialogs dialogs;
  vq::window::QtDesktopOpener opener;
  vq::movielib::ModelLibrary library;  // never called: nothing is built
  vq::engine::Random random;
  vq::window::WizardWindow wizard(dialogs, opener, library, random);
  vq::window::BuildPreviewSource source;
  vq::window::QtExportDialogs exportDialogs;  // never opened: nothing is exported
  vq::window::PreviewWindow preview(wizard, source, exportDialogs);

  auto* text = wizard.findChild<QLineEdit*>(QStringLiteral("textBox"));
  auto* effects = wizard.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
  QString hundred = QString::fromLatin1(vq::window::kText);
  while (hundred.size() < 100) hundred += hundred;
  text->setText(hundred.left(100));
  wizard.show();
  preview.Open();
  // Paused, the preview draws nothing but the first frames of new movies.
  QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("playButton")), Qt::LeftButton);
  QElapsedTimer clock;
  clock.start();
  vq::window::WaitForFrame(preview, clock);

  std::printf("keystroke to first frame, 100 characters, %d keys (ms; target 150)\n",
              vq::window::kKeystrokes);
  std::printf("%-12s %8s %8s %8s\n", "effect", "median", "95th", "max");
  bool allWithin = true;
  for (int effect = 0; effect < static_cast<int>(vq::app::kEffects.size()); ++effect) {
    effects->setCurrentIndex(effect);
    clock.restart();
    vq::window::WaitForFrame(preview, clock);
    std::vector<double> latencies;
    for (int i = 0; i < vq::window::kKeystrokes; ++i) {
      text->setFocus();
      clock.restart();
      QTest::keyClick(text, i % 2 == 0 ? Qt::Key_X : Qt::Key_Backspace);
      latencies.push_back(vq::window::WaitForFrame(preview, clock));
    }
    const double worst = *std::max_element(latencies.begin(), latencies.end());
    allWithin = allWithin && worst >= 0 && worst <= 150;
    std::printf("%-12s %8.1f %8.1f %8.1f\n", std::string(vq::app::kEffects[effect].name).c_str(),
                vq::window::Percentile(latencies, 0.5), vq::window::Percentile(latencies, 0.95),
                worst);
  }
  std::printf(allWithin ? "every frame within 150 ms\n" : "SLOWER than 150 ms\n");
  return allWithin ? 0 : 1;
}
