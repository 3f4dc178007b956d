// The preview with the real capture and renderer: it shows the very movie that the next build
// writes, drawn by the same random draws, and says what a build would say when it fails.

#include "app/window/spin_field.h"
#include "tests/app/window/previewed_wizard.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace vq::window {
namespace {

// The preview paused, and what it shows.
struct BuildFixture : PreviewedWizard {
  using PreviewedWizard::PreviewedWizard;

  bool OpenPausedPreview() {
    if (!OpenPreview()) return false;
    QTest::mouseClick(FindControl<QToolButton>(preview, "playButton"), Qt::LeftButton);
    return FindControl<QToolButton>(preview, "playButton")->toolTip() == "Play";
  }
  QString FrameNumber() { return FindControl<QLabel>(preview, "frameNumber")->text(); }
  QString Notice() {
    QLabel* notice = FindControl<QLabel>(preview, "notice");
    return notice->isVisible() ? notice->text() : QString();
  }
  // The part of the view where the preview centres a picture of `size`.
  QImage Shown(QSize size) {
    QWidget* view = FindControl<QWidget>(preview, "view");
    QRect at(QPoint(), size);
    at.moveCenter(view->rect().center());
    return view->grab().toImage().copy(at).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  }
  QSize ViewSize() { return FindControl<QWidget>(preview, "view")->size(); }
};

}  // namespace

class PreviewBuildTest : public QObject {
  Q_OBJECT

 private slots:
  // Explode scatters the characters by random draws: a frame mid-flight shows whether the
  // preview drew from the state the build starts from.
  void showsTheMovieTheNextBuildWrites() {
    BuildFixture previewed(20240601);
    FindControl<QLineEdit>(previewed.window, "textBox")->setText("Scattered letters");
    QVERIFY(previewed.OpenPausedPreview());
    QTRY_COMPARE(previewed.FrameNumber(), QString("Frame 1 of 62"));
    FindControl<QSlider>(previewed.preview, "frameSlider")->setValue(30);
    QTRY_COMPARE(previewed.FrameNumber(), QString("Frame 31 of 62"));
    QCOMPARE(previewed.random.randomState, 20240601u);

    const model::Movie built = previewed.Build();
    const BuildPreviewSource source;
    const QImage expected = source.Render(built, 30, ScaleToFit(built, previewed.ViewSize()));
    QCOMPARE(previewed.Shown(expected.size()), expected);
    // Some characters, fading out, still stand in the picture.
    int inked = 0;
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x) inked += qRed(expected.pixel(x, y)) < 224;
    }
    QVERIFY(inked > 50);

    // The same build with no preview at all writes the same movie.
    BuildFixture plain(20240601);
    FindControl<QLineEdit>(plain.window, "textBox")->setText("Scattered letters");
    const model::Movie alone = plain.Build();
    QCOMPARE(alone.frames.size(), built.frames.size());
    for (int frame : {0, 13, 30, 61}) {
      QCOMPARE(source.Render(alone, frame, 1.0), source.Render(built, frame, 1.0));
    }

    // The build drew from the generator; the preview starts over with the next build's movie.
    QVERIFY(previewed.random.randomState != 20240601u);
    QTRY_COMPARE(previewed.FrameNumber(), QString("Frame 1 of 62"));
  }

  void aBuildThatWouldFailSaysWhy() {
    BuildFixture fixture(1);
    QVERIFY(fixture.OpenPausedPreview());
    QTRY_COMPARE(fixture.FrameNumber(), QString("Frame 1 of 62"));
    FindControl<QLineEdit>(fixture.window, "textBox")->setText(QString(65536, QChar('x')));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Notice(),
                              QString("too many characters for one movie (at most 65535)"), 60000);
    QCOMPARE(fixture.FrameNumber(), QString("No frame"));
    QVERIFY(QDir(fixture.folder.path()).isEmpty());

    // The wizard goes on: a shorter text is previewed again.
    FindControl<QLineEdit>(fixture.window, "textBox")->setText("Back");
    QTRY_COMPARE(fixture.FrameNumber(), QString("Frame 1 of 62"));
    QCOMPARE(fixture.Notice(), QString());
  }

  void saysWhenTheTextDoesNotFit() {
    BuildFixture fixture(1);
    QVERIFY(fixture.OpenPausedPreview());
    FindControl<SpinField>(fixture.window, "width")->setText("100");
    QTRY_VERIFY(fixture.Notice().endsWith("is wider than the movie (100 x 150 pixels)."));
    QVERIFY(fixture.Notice().startsWith("The text ("));
    FindControl<SpinField>(fixture.window, "width")->setText("300");
    QTRY_COMPARE(fixture.Notice(), QString());
  }
};

}  // namespace vq::window

QTEST_MAIN(vq::window::PreviewBuildTest)
#include "preview_build_test.moc"
