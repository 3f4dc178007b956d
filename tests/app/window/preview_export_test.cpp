// Exporting from the preview, with the real capture and exporters: the file holds the very
// movie the preview shows, a cancelled or failed export leaves the old file as it was, and the
// build's random state is never drawn from.

#include "app/window/export_dialog.h"
#include "tests/app/window/previewed_wizard.h"
#include "tests/support/files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace vq::window {
namespace {

constexpr uint32_t kRandomState = 20240601;
constexpr int kExportTimeoutMs = 120000;  // a slow, shared machine

struct ExportFixture : PreviewedWizard {
  ExportFixture() : PreviewedWizard(kRandomState) {}

  bool OpenPausedPreview() {
    FindControl<QLineEdit>(window, "textBox")->setText("Scattered letters");
    if (!OpenPreview()) return false;
    QTest::mouseClick(FindControl<QToolButton>(preview, "playButton"), Qt::LeftButton);
    return QTest::qWaitFor([&] { return ExportButton()->isEnabled(); }, kExportTimeoutMs);
  }
  QPushButton* ExportButton() { return FindControl<QPushButton>(preview, "exportButton"); }
  bool Exporting() { return FindControl<QProgressBar>(preview, "exportProgress")->isVisible(); }
  void Export(const std::string& path, double scale = 1) {
    ExportChoice choice;
    choice.path = path;
    choice.options.scale = scale;
    exportDialogs.choice = choice;
    QTest::mouseClick(ExportButton(), Qt::LeftButton);
  }
  bool WaitForExportToEnd() {
    return QTest::qWaitFor([&] { return !Exporting() && ExportButton()->isEnabled(); },
                           kExportTimeoutMs);
  }
  QStringList Files() { return QDir(folder.path()).entryList(QDir::Files); }
  // The line under the export controls, or nothing while it is hidden.
  QString Status() {
    auto* status = FindControl<QLabel>(preview, "exportStatus");
    return status->isHidden() ? QString() : status->text();
  }
  QString FullPath(const QString& name) {
    return QDir(QDir(folder.path()).canonicalPath()).filePath(name);
  }
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What FFmpeg's own reader makes of a file: "width,height,frames".
QString Probe(const QString& path) {
  QProcess probe;
  probe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                          "stream=width,height,nb_read_frames", "-of", "csv=p=0", path});
  if (!probe.waitForFinished(kExportTimeoutMs)) return "ffprobe did not finish";
  return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

// How long a file plays, in seconds, as ffprobe reads it.
QString Duration(const QString& path) {
  QProcess probe;
  probe.start("ffprobe",
              {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path});
  if (!probe.waitForFinished(kExportTimeoutMs)) return "ffprobe did not finish";
  return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

}  // namespace

class PreviewExportTest : public QObject {
  Q_OBJECT

 private slots:
  void writesTheMovieThePreviewShows() {
    ExportFixture fixture;
    // Played once, as the Loop box says, where an export would loop by itself.
    FindControl<QCheckBox>(fixture.window, "CheckBox1")->setChecked(false);
    QVERIFY(fixture.OpenPausedPreview());
    fixture.Export("clip.gif");
    QVERIFY(fixture.WaitForExportToEnd());
    QCOMPARE(fixture.exportDialogs.errors, std::vector<std::string>());
    QCOMPARE(fixture.random.randomState, kRandomState);
    QCOMPARE(fixture.Status(), "Saved " + fixture.FullPath("clip.gif"));

    // FFmpeg reads the stage's size and the frames of the movie.
    const app::BuildSettings settings = fixture.window.ReadSettings();
    QVERIFY(!settings.loop);
    const QStringList probed = Probe("clip.gif").split(',');
    QCOMPARE(probed.size(), 3);
    QCOMPARE(probed[0].toInt(), settings.width);
    QCOMPARE(probed[1].toInt(), settings.height);
    QVERIFY(probed[2].toInt() > 1);

    // Byte for byte the file that exporting the next build's movie writes.
    const model::Movie built = fixture.Build();
    exports::ExportOptions options;
    options.loop = settings.loop;
    exports::ExportFormatFor("built.gif")->write(built, options, "built.gif", nullptr);
    QCOMPARE(ReadAll("clip.gif"), ReadAll("built.gif"));
  }

  void theTimingControlsReachTheExportAndTheBuild() {
    ExportFixture fixture;
    // At 25 frames per second: 10 frames of delay, 50 of the effect, 25 of hold.
    FindControl<QDoubleSpinBox>(fixture.preview, "durationSeconds")->setValue(2);
    FindControl<QComboBox>(fixture.preview, "easeList")->setCurrentIndex(2);  // slow end
    FindControl<QDoubleSpinBox>(fixture.preview, "delaySeconds")->setValue(0.4);
    FindControl<QDoubleSpinBox>(fixture.preview, "holdSeconds")->setValue(1);
    QVERIFY(fixture.OpenPausedPreview());
    QCOMPARE(FindControl<QLabel>(fixture.preview, "frameNumber")->text(), QString("Frame 1 of 60"));
    fixture.Export("clip.gif");
    QVERIFY(fixture.WaitForExportToEnd());
    QCOMPARE(fixture.exportDialogs.errors, std::vector<std::string>());
    // 60 frames and the hold: 3.4 s, runs of equal frames shown as one.
    QVERIFY(Probe("clip.gif").section(',', 2).toInt() < 60);
    QCOMPARE(Duration("clip.gif"), QString("3.400000"));

    // The build repeats the last frame for the hold, where the export holds it as time: its
    // frames before the hold, held for a second, make the very same file.
    model::Movie built = fixture.Build();
    QCOMPARE(built.frames.size(), size_t{85});
    for (size_t frame = 60; frame < 85; ++frame) QVERIFY(built.frames[frame].changes.empty());
    built.frames.resize(60);
    exports::ExportOptions options;
    options.holdSeconds = 1;
    exports::ExportFormatFor("built.gif")->write(built, options, "built.gif", nullptr);
    QCOMPARE(ReadAll("clip.gif"), ReadAll("built.gif"));
  }

  void theDialogOpensOnTheLastChoiceAndMayBeCancelled() {
    ExportFixture fixture;
    QVERIFY(fixture.OpenPausedPreview());
    QTest::mouseClick(fixture.ExportButton(), Qt::LeftButton);  // the person cancels
    QCOMPARE(fixture.exportDialogs.offered.size(), size_t{1});
    QVERIFY(!fixture.Exporting());
    QCOMPARE(fixture.Files(), QStringList());

    fixture.Export("small.gif", 0.5);
    QVERIFY(fixture.WaitForExportToEnd());
    QTest::mouseClick(fixture.ExportButton(), Qt::LeftButton);
    QCOMPARE(fixture.exportDialogs.offered.size(), size_t{3});
    QCOMPARE(fixture.exportDialogs.offered.back().path, std::string("small.gif"));
    QCOMPARE(fixture.exportDialogs.offered.back().options.scale, 0.5);
  }

  void aPageNamesEveryFileItWroteAndTheMoviesText() {
    ExportFixture fixture;
    QVERIFY(fixture.OpenPausedPreview());
    fixture.Export("clip.html");
    QVERIFY(fixture.WaitForExportToEnd());
    QCOMPARE(fixture.Files(), (QStringList{"clip-still.svg", "clip.html", "clip.svg"}));
    QCOMPARE(fixture.Status(),
             "Saved " + fixture.FullPath("clip.html") + ", with clip-still.svg, clip.svg");
    QVERIFY(ReadAll("clip.html").contains("alt=&quot;Scattered letters&quot;"));
  }

  void cancelLeavesTheOldFileUntouched() {
    ExportFixture fixture;
    QVERIFY(fixture.OpenPausedPreview());
    {
      QFile old("clip.webm");
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("the old file");
    }
    fixture.Export("clip.webm", 4);
    QVERIFY(fixture.Exporting());
    // Pressed before the first frame is done, so the export stops there.
    QTest::mouseClick(FindControl<QPushButton>(fixture.preview, "cancelExportButton"),
                      Qt::LeftButton);
    QVERIFY(fixture.WaitForExportToEnd());
    QCOMPARE(ReadAll("clip.webm"), QByteArray("the old file"));
    QCOMPARE(fixture.Files(), QStringList{"clip.webm"});
    QCOMPARE(fixture.exportDialogs.errors, std::vector<std::string>());
    QCOMPARE(fixture.random.randomState, kRandomState);
    QCOMPARE(fixture.Status(), QString("Export cancelled: no file was changed."));
  }

  void aScaleBeyondAnyPictureIsRefusedAsMakeRefusesIt() {
    ExportFixture fixture;
    QVERIFY(fixture.OpenPausedPreview());
    // The SVG writer would take it as it comes and write a picture 1 pixel wide.
    fixture.Export("huge.svg", 1e300);
    QVERIFY(fixture.WaitForExportToEnd());
    QCOMPARE(fixture.exportDialogs.errors,
             std::vector<std::string>{"huge.svg: a frame width of 3e+302 pixels is more than the "
                                      "16384 a picture can have"});
    QCOMPARE(fixture.Files(), QStringList());
  }

  void aFailureSaysWhyAndThePreviewGoesOn() {
    ExportFixture fixture;
    QVERIFY(fixture.OpenPausedPreview());
    fixture.Export("no such folder/clip.gif");
    QVERIFY(fixture.WaitForExportToEnd());
    QCOMPARE(fixture.exportDialogs.errors,
             std::vector<std::string>{
                 "no such folder/clip.gif: There is no folder \"no such folder\"."});
    QCOMPARE(fixture.Files(), QStringList());
    QCOMPARE(fixture.Status(), QString());

    // The preview still plays and exports.
    FindControl<QSlider>(fixture.preview, "frameSlider")->setValue(5);
    QTRY_COMPARE(FindControl<QLabel>(fixture.preview, "frameNumber")->text(),
                 QString("Frame 6 of 62"));
    fixture.Export("clip.apng");
    QVERIFY(fixture.WaitForExportToEnd());
    QCOMPARE(fixture.Files(), QStringList{"clip.apng"});
    QCOMPARE(fixture.exportDialogs.errors.size(), size_t{1});
  }

  // A target makes the movie again as its preset says: the frame, rate and length of the
  // platform, the background left out, the preview's own movie untouched.
  void aTargetMakesTheMovieForItsPlatform() {
    ExportFixture fixture;
    QVERIFY(fixture.OpenPausedPreview());
    ExportChoice choice;
    choice.path = "emoji.webm";
    choice.preset = presets::PresetNamed("telegram-emoji");
    fixture.exportDialogs.choice = choice;
    QTest::mouseClick(fixture.ExportButton(), Qt::LeftButton);
    QVERIFY(fixture.WaitForExportToEnd());
    QCOMPARE(fixture.exportDialogs.errors, std::vector<std::string>());
    QCOMPARE(fixture.random.randomState, kRandomState);
    // Explode's 62 frames, 2.48 s at the wizard's 25 frames per second, kept at 30.
    QCOMPARE(Probe("emoji.webm"), QString("100,100,74"));
    QVERIFY(Duration("emoji.webm").toDouble() <= 3.0);
    const app::BuildSettings settings = fixture.window.ReadSettings();
    QCOMPARE(settings.width, 300);

    // A hold that leaves the effect no time is said, and nothing is written.
    choice.path = "held.webm";
    fixture.exportDialogs.choice = choice;
    FindControl<QDoubleSpinBox>(fixture.preview, "holdSeconds")->setValue(4);
    QTest::qWait(200);  // the settings settle and are captured again
    QVERIFY(QTest::qWaitFor([&] { return fixture.ExportButton()->isEnabled(); }, kExportTimeoutMs));
    QTest::mouseClick(fixture.ExportButton(), Qt::LeftButton);
    QCOMPARE(fixture.exportDialogs.errors.size(), size_t{1});
    QVERIFY(fixture.exportDialogs.errors[0].find("no time") != std::string::npos);
    QVERIFY(!fixture.Files().contains("held.webm"));
  }

  // A size cap (a target's, here set alone) is met as make meets it, and the status says what
  // it chose.
  void aCapIsMetAndSaysWhatItChose() {
    ExportFixture fixture;
    QVERIFY(fixture.OpenPausedPreview());
    fixture.Export("plain.webp");
    QVERIFY(fixture.WaitForExportToEnd());
    const qint64 plain = QFileInfo("plain.webp").size();
    QVERIFY(plain > 0);

    ExportChoice choice;
    choice.path = "capped.webp";
    choice.options.maxBytes = static_cast<std::uint64_t>(plain * 7 / 10);
    fixture.exportDialogs.choice = choice;
    QTest::mouseClick(fixture.ExportButton(), Qt::LeftButton);
    QVERIFY(fixture.WaitForExportToEnd());
    QCOMPARE(fixture.exportDialogs.errors, std::vector<std::string>());
    QVERIFY(QFileInfo("capped.webp").size() <= plain * 7 / 10);
    QVERIFY2(fixture.Status().contains("bytes under the cap of"), qPrintable(fixture.Status()));
    QVERIFY(fixture.Status().contains("SSIM"));

    // A cap no level meets writes nothing and says the smallest size reached.
    choice.path = "tiny.webp";
    choice.options.maxBytes = 100;
    fixture.exportDialogs.choice = choice;
    QTest::mouseClick(fixture.ExportButton(), Qt::LeftButton);
    QVERIFY(fixture.WaitForExportToEnd());
    QCOMPARE(fixture.exportDialogs.errors.size(), size_t{1});
    QVERIFY(fixture.exportDialogs.errors[0].find("over the cap of 100") != std::string::npos);
    QVERIFY(!fixture.Files().contains("tiny.webp"));
  }

  // Choosing a target gives the name the target's extension and takes the frame's controls
  // out of the person's hands.
  void theDialogsTargetSetsTheFormat() {
    const test::TempFolder folder;
    ExportChoice initial;
    initial.path = (folder / "clip.gif").string();
    ExportDialog dialog(initial, nullptr);
    auto* target = dialog.findChild<QComboBox*>("exportTarget");
    auto* path = dialog.findChild<QLineEdit*>("exportPath");
    QCOMPARE(target->currentIndex(), 0);
    QCOMPARE(target->count(), static_cast<int>(presets::Presets().size()) + 1);
    target->setCurrentIndex(target->findData(QString("discord-sticker")));
    QCOMPARE(path->text().toStdString(), (folder / "clip.png").string());
    QVERIFY(!dialog.findChild<QDoubleSpinBox*>("exportScale")->isEnabled());
    QVERIFY(dialog.findChild<QCheckBox*>("exportTransparent")->isChecked());
    QCOMPARE(dialog.Choice().preset, presets::PresetNamed("discord-sticker"));
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(ok->isEnabled());
    path->setText(QString::fromStdString((folder / "clip.apng").string()));
    QVERIFY(!ok->isEnabled());
    QCOMPARE(dialog.findChild<QLabel*>("exportProblem")->text(),
             QString("A Discord sticker is a .png file: the file name must end in .png."));
    target->setCurrentIndex(0);
    QVERIFY(ok->isEnabled());
    QVERIFY(dialog.findChild<QDoubleSpinBox*>("exportScale")->isEnabled());
    QCOMPARE(dialog.Choice().preset, nullptr);
  }

  // The dialog accepts only a name whose extension names a format in a folder that takes
  // files, says why it takes no other, and hands back its options.
  void theDialogReadsItsFields() {
    const test::TempFolder folder;
    test::WriteFile(folder / "file", "not a folder");
    const auto in = [&folder](const char* name) { return (folder / name).string(); };
    ExportChoice initial;
    initial.path = "clip.txt";
    ExportDialog dialog(initial, nullptr);
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    auto* problem = dialog.findChild<QLabel*>("exportProblem");
    QVERIFY(!ok->isEnabled());
    const QString extensions =
        "The file name must end in one of .gif, .webp, .png, .apng, .mp4, "
        ".webm, .mov, .html, .svg, .json, .tgs, .lottie.";
    const struct {
      std::string path;
      QString problem;  // empty: accepted
    } kPaths[] = {
        {in("clip.gif"), ""},
        {in("CLIP.WEBP"), ""},
        {"clip", extensions},
        {"clip.swf.txt", extensions},
        {"", extensions},
        {in("no such folder/clip.gif"),
         QString::fromStdString("There is no folder \"" + in("no such folder") + "\".")},
        {in("file/clip.gif"), QString::fromStdString("\"" + in("file") + "\" is not a folder.")},
    };
    for (const auto& [path, said] : kPaths) {
      dialog.findChild<QLineEdit*>("exportPath")->setText(QString::fromStdString(path));
      QVERIFY2(ok->isEnabled() == said.isEmpty(), path.c_str());
      QCOMPARE(problem->isHidden() ? QString() : problem->text(), said);
    }
    dialog.findChild<QLineEdit*>("exportPath")->setText("clip.webp");
    dialog.findChild<QDoubleSpinBox*>("exportScale")->setValue(2);
    dialog.findChild<QCheckBox*>("exportTransparent")->setChecked(true);
    dialog.findChild<QCheckBox*>("exportLossy")->setChecked(true);
    const ExportChoice choice = dialog.Choice();
    QCOMPARE(choice.path, std::string("clip.webp"));
    QCOMPARE(choice.options.scale, 2.0);
    QVERIFY(choice.options.transparent);
    QVERIFY(choice.options.lossy);
  }
};

}  // namespace vq::window

QTEST_MAIN(vq::window::PreviewExportTest)
#include "preview_export_test.moc"
