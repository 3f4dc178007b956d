// The whole window driven as a person would, against the real movie library: its movie, page
// and library calls are the same as those of `make` with the same settings and seed.

#include "app/window/spin_field.h"
#include "app/window/wizard_window.h"
#include "movielib/flash_library.h"
#include "movielib/tracing_library.h"
#include "tests/app/window/find_control.h"
#include "tests/app/window/window_fakes.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <sstream>
#include <vector>

// Registering TextFont with Qt's meta-type system lets the data rows carry a whole font through
// QTest::addColumn and QFETCH. The macro has to sit at global scope, outside the namespaces.
Q_DECLARE_METATYPE(vq::engine::TextFont)

namespace vq::window {
namespace {

using test::RecordingOpener;

// A file that cannot be opened yields an empty array rather than an error, so the later byte
// comparisons simply see no content.
QByteArray Contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Takes the low byte as red, the next as green and the third as blue, and writes them as rrggbb
// for make's colour options. For example, 0x00563412 gives "123456".
QString Hex(uint32_t bgr) {
  return QString::asprintf("%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Passes each argument on as a std::string and keeps only make's exit status; anything make prints
// is not checked.
int RunMake(const QStringList& arguments) {
  std::vector<std::string> words;
  for (const QString& argument : arguments) words.push_back(argument.toStdString());
  return test::RunMake(words).status;
}

QString PathIn(const test::TempFolder& folder, const char* name) {
  return QString::fromStdString((folder / name).string());
}

// Members are built in the order declared. flash and trace must exist before library takes
// references to them, and library and random before window does. The text library writes into
// trace is later compared byte for byte with make's --trace file.
struct Window {
  FakeDialogs dialogs;
  RecordingOpener opener;
  movielib::FlashLibrary flash;
  std::ostringstream trace;
  movielib::TracingLibrary library{flash, trace};
  engine::Random random;
  WizardWindow window{dialogs, opener, library, random};

  template <typename T>
  T* Find(const char* name) {
    return FindControl<T>(window, name);
  }
  void PressBuild() { QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton); }
};

}  // namespace

class WizardMakeTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row is one whole session. The rows cover non-ASCII text, a width of 5000, a non-default
  // background, loop turned off, and fonts with and without the style flags set.
  void windowBuildsWhatMakeBuilds_data() {
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("frameRate");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<engine::TextFont>("font");
    QTest::newRow("Assemble in a chosen font")
        << "Assemble" << QString::fromUtf8("Gr\u00fc\u00dfe \u20ac!") << 420 << 20
        << QColor(0x12, 0x34, 0x56) << false
        << engine::TextFont{"Liberation Serif", 30, true, false, true, false, 0x00336699};
    QTest::newRow("Explode in the default font")
        << "Explode"
        << "Your Text" << 300 << 25 << QColor(Qt::white) << true << engine::TextFont{};
    QTest::newRow("Randomizer, italic and struck out")
        << "Randomizer"
        << "Hi there" << 5000 << 12 << QColor(0, 0, 0) << true
        << engine::TextFont{"DejaVu Sans", 18, false, true, false, true, 0x0000FF00};
    QTest::newRow("Wave in Cyrillic, Arabic and Chinese")
        << "Wave" << QString::fromUtf8("Привет مرحبا 你好") << 400 << 25 << QColor(Qt::white)
        << true << engine::TextFont{};
  }
  void windowBuildsWhatMakeBuilds() {
    QFETCH(QString, effect);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, frameRate);
    QFETCH(QColor, background);
    QFETCH(bool, loop);
    QFETCH(engine::TextFont, font);
    // The same seed goes into the window's Random just before the build and into make's --seed, so
    // both builds draw the same numbers.
    constexpr uint32_t kSeed = 3141592653u;
    const test::TempFolder folder;
    // The save dialog answers without an extension; the build itself writes movie.swf, and
    // temp.html beside it, which it then opens.
    const QString chosen = PathIn(folder, "movie");  // the build adds ".swf"
    const QString movie = PathIn(folder, "movie.swf");
    const QString page = PathIn(folder, "temp.html");

    Window wizard;
    wizard.Find<SpinField>("width")->setText(QString::number(width));
    wizard.Find<SpinField>("frameRate")->setText(QString::number(frameRate));
    wizard.dialogs.color = background;
    // Clicking the swatch opens the fake colour dialog, which answers with the row's background.
    QTest::mouseClick(wizard.Find<QLabel>("bkcolor"), Qt::LeftButton);
    wizard.Find<QLineEdit>("textBox")->setText(text);
    // Only a font that differs from the default goes through the font dialog. Default rows leave
    // the window's font untouched, and make still receives that font's name and size below.
    if (!(font == engine::TextFont{})) {
      wizard.dialogs.font = font;
      QTest::mouseClick(wizard.Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    }
    auto* effects = wizard.Find<QComboBox>("ComboBox1");
    effects->setCurrentIndex(effects->findText(effect));
    // Loop starts turned on, so one click turns it off; the QCOMPARE confirms the box really
    // changed.
    if (!loop) QTest::mouseClick(wizard.Find<QWidget>("CheckBox1"), Qt::LeftButton);
    QCOMPARE(wizard.window.ReadSettings().loop, loop);
    wizard.random.randomState = kSeed;
    wizard.dialogs.savePath = chosen.toStdString();
    wizard.PressBuild();

    QVERIFY(wizard.dialogs.errors.empty());
    const std::vector<std::string> opened{page.toStdString()};
    QVERIFY(wizard.opener.opened == opened);
    const QByteArray windowTrace = QByteArray::fromStdString(wizard.trace.str());
    const QByteArray windowMovie = Contents(movie);
    const QByteArray windowPage = Contents(page);
    QVERIFY(windowTrace.startsWith("createMovie"));
    QVERIFY(windowMovie.startsWith("FWS") || windowMovie.startsWith("CWS"));
    // Removing the window's files lets make write to the same paths, so the reads after make's run
    // see only make's output. A false return from either remove also fails the test.
    QVERIFY(QFile::remove(movie) && QFile::remove(page));

    // The background is packed as red in the low byte, so QColor(0x12, 0x34, 0x56) becomes
    // 0x563412 and then Hex gives "123456".
    QStringList arguments{
        "--text",   text,
        "-o",       chosen,
        "--effect", effect,
        "--width",  QString::number(width),
        "--fps",    QString::number(frameRate),
        "--bg",     Hex(background.red() | background.green() << 8 | background.blue() << 16),
        "--font",   QString::fromStdString(font.name),
        "--size",   QString::number(font.size),
        "--seed",   QString::number(kSeed),
        "--trace",  PathIn(folder, "make.trace")};
    if (font.bold) arguments << "--bold";
    if (font.italic) arguments << "--italic";
    if (font.underline) arguments << "--underline";
    if (font.strikeout) arguments << "--strikeout";
    // make is given --color only when the font colour differs from kWindowTextColor.
    if (font.color != engine::kWindowTextColor) arguments << "--color" << Hex(font.color);
    if (!loop) arguments << "--no-loop";
    QCOMPARE(RunMake(arguments), 0);

    // The library call trace, the movie bytes and the page bytes must all match make's output
    // exactly.
    QCOMPARE(windowTrace, Contents(PathIn(folder, "make.trace")));
    QVERIFY(windowMovie == Contents(movie));
    QCOMPARE(windowPage, Contents(page));
  }

  // A save path inside a folder that does not exist gives exactly one "File not found." box, opens
  // nothing and creates nothing. A good path afterwards builds in the same window with no new
  // error.
  void missingFolderShowsFileNotFound() {
    const test::TempFolder folder;
    Window wizard;
    wizard.dialogs.savePath = (folder / "missing/clip.swf").string();
    wizard.PressBuild();
    const std::vector<std::string> errors{"File not found."};
    QVERIFY(wizard.dialogs.errors == errors);
    QVERIFY(wizard.opener.opened.empty());
    QVERIFY(folder.Names().empty());

    wizard.dialogs.savePath = (folder / "clip.swf").string();
    wizard.PressBuild();
    QCOMPARE(wizard.dialogs.errors.size(), size_t{1});
    QVERIFY(QFile::exists(PathIn(folder, "clip.swf")));
  }
};

}  // namespace vq::window

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(vq::window::WizardMakeTest)
#include "wizard_make_test.moc"
