// The preview with the real capture and renderer: it shows the very movie that the next build
// writes, drawn by the same random draws, and says what a build would say when it fails.

#include "app/window/build_preview_source.h"
#include "app/window/preview_window.h"
#include "app/window/spin_field.h"
#include "app/window/wizard_window.h"
#include "movielib/model_library.h"
#include "tests/window/window_fakes.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// A wizard whose builds hand back their movie model in place of a file.
struct BuildFixture {
  explicit BuildFixture(uint32_t randomState) {
    QDir::setCurrent(folder.path());
    random.randomState = randomState;
  }

  template <typename T>
  T* Find(QWidget& in, const char* name) {
    T* control = in.findChild<T*>(QLatin1String(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }
  bool OpenPausedPreview() {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QTest::keyClick(&window, Qt::Key_F5);
    if (!QTest::qWaitForWindowExposed(&preview)) return false;
    QTest::mouseClick(Find<QToolButton>(preview, "playButton"), Qt::LeftButton);
    return Find<QToolButton>(preview, "playButton")->toolTip() == "Play";
  }
  QString FrameNumber() { return Find<QLabel>(preview, "frameNumber")->text(); }
  QString Notice() {
    QLabel* notice = Find<QLabel>(preview, "notice");
    return notice->isVisible() ? notice->text() : QString();
  }
  // Builds the movie as "Create Flash Movie!" does and returns it.
  model::Movie Build() {
    dialogs.savePath = "clip.swf";
    QTest::mouseClick(Find<QToolButton>(window, "SpeedButton2"), Qt::LeftButton);
    return library.TakeMovie();
  }
  // The part of the view where the preview centres a picture of `size`.
  QImage Shown(QSize size) {
    QWidget* view = Find<QWidget>(preview, "view");
    QRect at(QPoint(), size);
    at.moveCenter(view->rect().center());
    return view->grab().toImage().copy(at).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  }
  QSize ViewSize() { return Find<QWidget>(preview, "view")->size(); }

  QTemporaryDir folder;
  FakeDialogs dialogs;
  RecordingOpener opener;
  ModelLibrary library;
  Random random;
  WizardWindow window{dialogs, opener, library, random};
  BuildPreviewSource source;
  FakeExportDialogs exportDialogs;
  PreviewWindow preview{window, source, exportDialogs};
};

}  // namespace

class PreviewBuildTest : public QObject {
  Q_OBJECT

 private slots:
  // Explode scatters the characters by random draws: a frame mid-flight shows whether the
  // preview drew from the state the build starts from.
  void showsTheMovieTheNextBuildWrites() {
    BuildFixture previewed(20240601);
    previewed.Find<QLineEdit>(previewed.window, "textBox")->setText("Scattered letters");
    QVERIFY(previewed.OpenPausedPreview());
    QTRY_COMPARE(previewed.FrameNumber(), QString("Frame 1 of 62"));
    previewed.Find<QSlider>(previewed.preview, "frameSlider")->setValue(30);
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
    plain.Find<QLineEdit>(plain.window, "textBox")->setText("Scattered letters");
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
    fixture.Find<QLineEdit>(fixture.window, "textBox")->setText(QString(65536, QChar('x')));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Notice(),
                              QString("too many characters for one movie (at most 65535)"), 60000);
    QCOMPARE(fixture.FrameNumber(), QString("No frame"));
    QVERIFY(QDir(fixture.folder.path()).isEmpty());

    // The wizard goes on: a shorter text is previewed again.
    fixture.Find<QLineEdit>(fixture.window, "textBox")->setText("Back");
    QTRY_COMPARE(fixture.FrameNumber(), QString("Frame 1 of 62"));
    QCOMPARE(fixture.Notice(), QString());
  }

  void saysWhenTheTextDoesNotFit() {
    BuildFixture fixture(1);
    QVERIFY(fixture.OpenPausedPreview());
    fixture.Find<SpinField>(fixture.window, "width")->setText("100");
    QTRY_VERIFY(fixture.Notice().endsWith("is wider than the movie (100 x 150 pixels)."));
    QVERIFY(fixture.Notice().startsWith("The text ("));
    fixture.Find<SpinField>(fixture.window, "width")->setText("300");
    QTRY_COMPARE(fixture.Notice(), QString());
  }
};

QTEST_MAIN(PreviewBuildTest)
#include "preview_build_test.moc"
