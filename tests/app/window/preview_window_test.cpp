// The preview beside the wizard, drawn by a stand-in source: how it opens, that the wizard's
// layout stays as it was, that it follows the settings without holding up typing, that it
// leaves the random generator alone, and what it says when there is no movie to show.

#include "app/window/preview_window.h"
#include "app/window/spin_field.h"
#include "app/window/wizard_window.h"
#include "tests/app/window/fake_preview_source.h"
#include "tests/app/window/find_control.h"
#include "tests/app/window/window_fakes.h"
#include "tests/support/recording_library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <tuple>

namespace vq::window {
namespace {

using test::RecordingLibrary;
using test::RecordingOpener;

bool SameInput(const BuildInput& a, const BuildInput& b) {
  const auto settings = [](const app::BuildSettings& s) {
    return std::tuple(s.frameRate, s.width, s.height, s.bkcolor, s.loop, s.effectIndex);
  };
  return a.text == b.text && settings(a.settings) == settings(b.settings) && a.font == b.font &&
         a.random.randomState == b.random.randomState && a.jitterSize == b.jitterSize;
}

struct PreviewFixture {
  PreviewFixture() { QDir::setCurrent(folder.path()); }

  template <typename T>
  T* Wizard(const char* name) {
    return FindControl<T>(window, name);
  }
  template <typename T>
  T* Preview(const char* name) {
    return FindControl<T>(preview, name);
  }
  bool ShowWizardAt(QPoint at) {
    window.show();
    window.move(at);
    return QTest::qWaitForWindowExposed(&window);
  }
  void ClickPreviewButton() {
    QTest::mouseClick(Wizard<QToolButton>("previewButton"), Qt::LeftButton);
  }
  // Opens the preview, paused unless asked to play, and waits for its first frame.
  bool OpenPreview(bool playing = false) {
    if (!ShowWizardAt({0, 0})) return false;
    ClickPreviewButton();
    if (!QTest::qWaitForWindowExposed(&preview)) return false;
    if (playing) return QTest::qWaitFor([&] { return FrameNumber().startsWith("Frame "); });
    Pause();
    return WaitForFirstFrame();
  }
  // Waits until the latest capture was made from the wizard's settings now and its first frame
  // is on the screen.
  bool WaitForFirstFrame() {
    return QTest::qWaitFor([&] {
      const auto inputs = source.Inputs();
      return !inputs.empty() && SameInput(inputs.back(), window.NextBuildInput()) &&
             ShowsFirstFrameOfSettingsNow();
    });
  }
  QImage Shown() { return Preview<QWidget>("view")->grab().toImage(); }
  // The first frame the source draws for the wizard's settings now, cut from the view where
  // the preview centres it.
  bool ShowsFirstFrameOfSettingsNow() {
    const CapturedMovie captured = FakePreviewSource::Make(window.NextBuildInput());
    QWidget* view = Preview<QWidget>("view");
    const QImage expected =
        source.Render(captured.movie, 0, ScaleToFit(captured.movie, view->size()));
    QRect at(QPoint(), expected.size());
    at.moveCenter(view->rect().center());
    return Shown().copy(at).convertToFormat(expected.format()) == expected;
  }
  void Pause() {
    if (Preview<QToolButton>("playButton")->toolTip() == "Pause") {
      QTest::mouseClick(Preview<QToolButton>("playButton"), Qt::LeftButton);
    }
  }
  QString FrameNumber() { return Preview<QLabel>("frameNumber")->text(); }
  QString Notice() {
    QLabel* notice = Preview<QLabel>("notice");
    return notice->isVisible() ? notice->text() : QString();
  }

  QTemporaryDir folder;
  FakeDialogs dialogs;
  RecordingOpener opener;
  RecordingLibrary library;
  engine::Random random;
  WizardWindow window{dialogs, opener, library, random};
  FakePreviewSource source;
  FakeExportDialogs exportDialogs;
  PreviewWindow preview{window, source, exportDialogs};
};

// The layout's controls and where they stand in their parents.
struct Placed {
  const char* name;
  QRect geometry;
};
const Placed kLayout[] = {
    {"GroupBox1", {4, 2, 269, 137}},     {"width", {113, 22, 47, 22}},
    {"height", {113, 48, 47, 22}},       {"frameRate", {113, 74, 47, 22}},
    {"bkcolor", {112, 101, 31, 20}},     {"CheckBox1", {188, 104, 65, 17}},
    {"GroupBox2", {4, 140, 269, 138}},   {"textBox", {112, 22, 113, 21}},
    {"SpeedButton1", {230, 22, 23, 22}}, {"ComboBox1", {112, 48, 141, 22}},
    {"SpeedButton2", {16, 80, 237, 45}}, {"Image1", {15, 292, 247, 98}},
};

}  // namespace

class PreviewWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void previewButtonKeepsTheLayout() {
    PreviewFixture fixture;
    QVERIFY(fixture.OpenPreview());
    QCOMPARE(fixture.window.size(), QSize(278, 403));
    QCOMPARE(fixture.window.minimumSize(), fixture.window.maximumSize());
    for (const Placed& control : kLayout) {
      QCOMPARE(fixture.Wizard<QWidget>(control.name)->geometry(), control.geometry);
    }
    // The button sits inside the settings frame, clear of every other control and label.
    auto* button = fixture.Wizard<QToolButton>("previewButton");
    auto* group = fixture.Wizard<QGroupBox>("GroupBox1");
    QCOMPARE(button->parentWidget(), group);
    QVERIFY(group->contentsRect().adjusted(2, 2, -2, -2).contains(button->geometry()));
    for (QWidget* other : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == button) continue;
      QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }
    QCOMPARE(button->text(), QString("Preview"));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  }

  void buttonAndF5OpenThePreviewBesideTheWizard_data() {
    QTest::addColumn<bool>("wizardOnTheLeft");
    QTest::newRow("wizard on the left, preview to its right") << true;
    QTest::newRow("wizard on the right, preview to its left") << false;
  }
  void buttonAndF5OpenThePreviewBesideTheWizard() {
    QFETCH(bool, wizardOnTheLeft);
    PreviewFixture fixture;
    const QRect screen = fixture.window.screen()->availableGeometry();
    QVERIFY(fixture.ShowWizardAt(wizardOnTheLeft ? screen.topLeft()
                                                 : QPoint(screen.right() - 290, screen.top())));
    QVERIFY(!fixture.preview.isVisible());

    fixture.ClickPreviewButton();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.preview));
    const QRect wizard = fixture.window.frameGeometry();
    const QRect preview = fixture.preview.frameGeometry();
    QVERIFY(!preview.intersects(wizard));
    QVERIFY(wizardOnTheLeft ? preview.left() > wizard.right() : preview.right() < wizard.left());
    QVERIFY(screen.contains(preview));

    // F5 opens it again once closed; while open, it raises it where the person left it.
    fixture.preview.close();
    QVERIFY(!fixture.preview.isVisible());
    fixture.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    QTest::keyClick(fixture.Wizard<QLineEdit>("textBox"), Qt::Key_F5);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.preview));
    fixture.preview.move(fixture.preview.pos() + QPoint(0, 10));
    const QPoint moved = fixture.preview.pos();
    fixture.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    QTest::keyClick(fixture.Wizard<QLineEdit>("textBox"), Qt::Key_F5);
    QCOMPARE(fixture.preview.pos(), moved);
  }

  // Each change the next build would see reaches the preview's picture.
  void everySettingReachesThePreview() {
    PreviewFixture fixture;
    QVERIFY(fixture.OpenPreview());
    QVERIFY(fixture.ShowsFirstFrameOfSettingsNow());

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"text", [&] { QTest::keyClicks(fixture.Wizard<QLineEdit>("textBox"), "!!"); }},
        {"effect", [&] { fixture.Wizard<QComboBox>("ComboBox1")->setCurrentIndex(5); }},
        {"background",
         [&] {
           fixture.dialogs.color = QColor(0, 128, 255);
           QTest::mouseClick(fixture.Wizard<QLabel>("bkcolor"), Qt::LeftButton);
         }},
        {"font colour",
         [&] {
           fixture.dialogs.font =
               engine::TextFont{"Liberation Serif", 30, false, false, false, false, 0x000000FF};
           QTest::mouseClick(fixture.Wizard<QToolButton>("SpeedButton1"), Qt::LeftButton);
         }},
        {"size", [&] { fixture.Wizard<SpinField>("height")->setText("300"); }},
    };
    for (const auto& [name, change] : changes) {
      const QImage before = fixture.Shown();
      change();
      QVERIFY2(fixture.WaitForFirstFrame(), name);
      QVERIFY2(fixture.Shown() != before, name);
    }
    QCOMPARE(fixture.source.Inputs().back().font.color, 0x000000FFu);
    QCOMPARE(fixture.source.Inputs().back().settings.height, 300);
  }

  // A slow capture holds up nothing: the keys go on reaching the text box, and only the
  // latest text is captured after it.
  void typingIsNeverHeldUp() {
    PreviewFixture fixture;
    QVERIFY(fixture.OpenPreview());
    const size_t before = fixture.source.Inputs().size();
    fixture.source.Hold();
    auto* text = fixture.Wizard<QLineEdit>("textBox");
    text->setFocus();
    QTest::keyClick(text, 'a');
    QTRY_COMPARE(fixture.source.Inputs().size(), before + 1);  // held inside the capture
    for (char key : std::string("bcdef")) {
      QTest::keyClick(text, key);
      QTest::qWait(40);  // past the settling pause each time
    }
    QCOMPARE(text->text(), QString("Your Textabcdef"));
    QTest::qWait(300);  // the last key's settling pause over, even on a busy machine
    fixture.source.Release();
    QVERIFY(fixture.WaitForFirstFrame());
    QCOMPARE(fixture.source.Inputs().size(), before + 2);
  }

  // The preview starts from the generator's state as the next build will, and leaves it: the
  // next build writes what it would have written without any preview.
  void previewLeavesTheRandomStateAlone() {
    const auto buildFrom = [](uint32_t state, bool withPreview) {
      auto fixture = std::make_unique<PreviewFixture>();
      fixture->random.randomState = state;
      fixture->Wizard<QComboBox>("ComboBox1")->setCurrentIndex(4);  // Randomizer
      if (withPreview) {
        if (!fixture->OpenPreview()) qFatal("the preview did not open");
        fixture->Wizard<QLineEdit>("textBox")->setText("Shuffled");
        if (!fixture->WaitForFirstFrame()) qFatal("no capture");
        if (fixture->source.Inputs().back().random.randomState != state) qFatal("wrong state");
      } else {
        fixture->Wizard<QLineEdit>("textBox")->setText("Shuffled");
      }
      fixture->dialogs.savePath = "clip.swf";  // in the fixture's folder; the same in both traces
      QTest::mouseClick(fixture->Wizard<QToolButton>("SpeedButton2"), Qt::LeftButton);
      return fixture;
    };
    const auto previewed = buildFrom(77, true);
    const auto plain = buildFrom(77, false);
    QVERIFY(previewed->library.Lines() == plain->library.Lines());
    QVERIFY(previewed->random.randomState != 77u);

    // After the build the preview shows what the build after it will draw.
    QVERIFY(previewed->WaitForFirstFrame());
    QCOMPARE(previewed->source.Inputs().back().random.randomState, previewed->random.randomState);
  }

  void failedCaptureIsShownAndTheWizardGoesOn() {
    PreviewFixture fixture;
    QVERIFY(fixture.OpenPreview());
    fixture.dialogs.font = engine::TextFont{FakePreviewSource::kMissingFont};
    QTest::mouseClick(fixture.Wizard<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QTRY_COMPARE(fixture.Notice(), QString("the font cannot be loaded."));
    QCOMPARE(fixture.FrameNumber(), QString("No frame"));
    QVERIFY(!fixture.Preview<QSlider>("frameSlider")->isEnabled());
    QVERIFY(fixture.dialogs.errors.empty());
    QVERIFY(QDir(fixture.folder.path()).isEmpty());  // the preview writes nothing

    // The wizard still builds, and a font that loads brings the picture back.
    fixture.dialogs.savePath = fixture.folder.filePath("clip.swf").toStdString();
    QTest::mouseClick(fixture.Wizard<QToolButton>("SpeedButton2"), Qt::LeftButton);
    QCOMPARE(fixture.opener.opened.size(), size_t{1});
    fixture.dialogs.font = engine::TextFont{};
    QTest::mouseClick(fixture.Wizard<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QTRY_COMPARE(fixture.Notice(), QString());
    QTRY_VERIFY(fixture.FrameNumber().startsWith("Frame 1 of"));
  }

  void textThatDoesNotFitIsNamed_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("notice");
    // "Your Text" is 90 x 20 pixels to the stand-in source.
    QTest::newRow("fits") << 300 << 150 << QString();
    QTest::newRow("exactly fits") << 90 << 20 << QString();
    QTest::newRow("wider")
        << 89 << 150 << "The text (90 x 20 pixels) is wider than the movie (89 x 150 pixels).";
    QTest::newRow("taller")
        << 300 << 19 << "The text (90 x 20 pixels) is taller than the movie (300 x 19 pixels).";
    QTest::newRow("both")
        << 0 << 0 << "The text (90 x 20 pixels) is wider and taller than the movie (0 x 0 pixels).";
  }
  void textThatDoesNotFitIsNamed() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, notice);
    PreviewFixture fixture;
    QVERIFY(fixture.OpenPreview());
    fixture.Wizard<SpinField>("width")->setText(QString::number(width));
    fixture.Wizard<SpinField>("height")->setText(QString::number(height));
    QTRY_COMPARE(fixture.Notice(), notice);
    QVERIFY(fixture.WaitForFirstFrame());  // the frame is shown all the same
  }

  void playsAtTheFrameRateAsTheLoopBoxSays() {
    PreviewFixture fixture;
    fixture.Wizard<SpinField>("frameRate")->setText("30");
    QVERIFY(fixture.OpenPreview(true));
    auto* play = fixture.Preview<QToolButton>("playButton");
    QCOMPARE(play->toolTip(), QString("Pause"));  // it plays from the start
    QTRY_COMPARE(fixture.FrameNumber(), QString("Frame 10 of 10"));
    QTRY_COMPARE(fixture.FrameNumber(), QString("Frame 1 of 10"));  // and loops

    // Without Loop it stops at the last frame; Play starts it over.
    QTest::mouseClick(fixture.Wizard<QCheckBox>("CheckBox1"), Qt::LeftButton);
    QTRY_COMPARE(fixture.FrameNumber(), QString("Frame 10 of 10"));
    QTRY_COMPARE(play->toolTip(), QString("Play"));
    QTest::qWait(200);
    QCOMPARE(fixture.FrameNumber(), QString("Frame 10 of 10"));
    QTest::mouseClick(play, Qt::LeftButton);
    QTRY_VERIFY(fixture.FrameNumber() != "Frame 10 of 10");

    // Paused, the slider picks the frame.
    fixture.Pause();
    fixture.Preview<QSlider>("frameSlider")->setValue(4);
    QTRY_COMPARE(fixture.FrameNumber(), QString("Frame 5 of 10"));
    QTest::qWait(200);
    QCOMPARE(fixture.FrameNumber(), QString("Frame 5 of 10"));
  }

  void holdsTheLastFrameForTheHoldBeforeItLoops() {
    PreviewFixture fixture;
    fixture.Wizard<SpinField>("frameRate")->setText("30");
    fixture.Preview<QDoubleSpinBox>("holdSeconds")->setValue(1);  // 30 frames' time
    QVERIFY(fixture.OpenPreview(true));
    QTRY_COMPARE(fixture.FrameNumber(), QString("Frame 10 of 10"));
    QElapsedTimer held;
    held.start();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.FrameNumber(), QString("Frame 1 of 10"), 30000);
    QVERIFY2(held.elapsed() >= 900, QByteArray::number(held.elapsed()));
  }
};

}  // namespace vq::window

QTEST_MAIN(vq::window::PreviewWindowTest)
#include "preview_window_test.moc"
