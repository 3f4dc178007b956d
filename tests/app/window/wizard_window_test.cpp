// The wizard window with its dialogs answered by a test: start-up values, keyboard order, the
// colour and font choices, the save dialog and the error box.

#include "app/window/wizard_window.h"
#include "app/effect_table.h"
#include "app/window/qt_wizard_dialogs.h"
#include "app/window/spin_field.h"
#include "io/io_error.h"
#include "tests/app/window/find_control.h"
#include "tests/app/window/window_fakes.h"
#include "tests/support/files.h"
#include "tests/support/recording_library.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <functional>
#include <memory>

namespace vq::window {
namespace {

using test::RecordingLibrary;
using test::RecordingOpener;

// A library that records calls and, while armed, fails at writeMovie as the real one would.
class FailingLibrary : public RecordingLibrary {
 public:
  // fail runs before the call is recorded, so a throw stops the build at writeMovie and leaves no
  // writeMovie line. With fail empty, this only records the call.
  void writeMovie(const std::string& path, int32_t width, int32_t height, int32_t frameRate,
                  int32_t flag) override {
    if (fail) fail();
    RecordingLibrary::writeMovie(path, width, height, frameRate, flag);
  }
  // Set by a test to throw; assigning nullptr disarms it.
  std::function<void()> fail;
};

// folder comes before inside, so the working folder is switched to a folder that already exists.
// library and random come before window, which keeps references to them.
struct WindowFixture {
  template <typename T>
  T* Find(const char* name) {
    return FindControl<T>(window, name);
  }
  SpinField* Field(const char* name) { return Find<SpinField>(name); }
  void PressBuild() { QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton); }
  // The keyboard tests need the window active; this returns false if it never becomes active.
  bool ShowAndActivate() {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  }
  // The control holding the keyboard focus, by name; a spin field for its edit.
  QString FocusName() const {
    // A spin field's focus sits on its inner edit, so the field's own name is reported when the
    // focused widget's parent is a SpinField; tab order can then be compared by field names.
    // Returns an empty string when nothing holds focus.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return {};
    if (qobject_cast<SpinField*>(focus->parentWidget())) return focus->parentWidget()->objectName();
    return focus->objectName();
  }
  QString Path(const QString& name) const {
    return QString::fromStdString((folder / name.toStdString()).string());
  }
  // rfind(start, 0) == 0 is a prefix test, so this is true when any recorded library call line
  // begins with start.
  bool Traced(const std::string& start) const {
    for (const std::string& line : library.Lines()) {
      if (line.rfind(start, 0) == 0) return true;
    }
    return false;
  }

  test::TempFolder folder;
  test::WorkingFolder inside{folder.path()};  // where a bare file name lands
  FakeDialogs dialogs;
  RecordingOpener opener;
  FailingLibrary library;
  engine::Random random;
  WizardWindow window{dialogs, opener, library, random};
};

// The swatch shows the background as the Window colour of its palette.
QColor SwatchColor(WindowFixture& fixture) {
  return fixture.Find<QLabel>("bkcolor")->palette().color(QPalette::Window);
}

}  // namespace

class WizardWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The fixed size is checked by minimum and maximum both being 278 by 403. bkcolor is packed with
  // red in the low byte, so white is 0x00FFFFFF. The combo box must list app::kEffects in table
  // order.
  void startsWithTheInitialValues() {
    WindowFixture fixture;
    QCOMPARE(fixture.window.windowTitle(), QString("Velloran Quernel"));
    QCOMPARE(fixture.window.minimumSize(), QSize(278, 403));
    QCOMPARE(fixture.window.maximumSize(), QSize(278, 403));
    const app::BuildSettings settings = fixture.window.ReadSettings();
    QCOMPARE(settings.frameRate, 25);
    QCOMPARE(settings.width, 300);
    QCOMPARE(settings.height, 150);
    QCOMPARE(settings.bkcolor, 0x00FFFFFFu);
    QVERIFY(settings.loop);
    QCOMPARE(settings.effectIndex, 0);
    QCOMPARE(SwatchColor(fixture), QColor(Qt::white));
    QCOMPARE(fixture.Find<QLineEdit>("textBox")->text(), QString("Your Text"));
    QVERIFY(fixture.window.buildState().textFont == engine::TextFont{});

    auto* effects = fixture.Find<QComboBox>("ComboBox1");
    QVERIFY(!effects->isEditable());
    QCOMPARE(effects->count(), 8);
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(effects->itemText(i).toStdString(), std::string(app::kEffects[i].name));
    }
    QCOMPARE(effects->currentText(), QString("Explode"));
    QCOMPARE(effects->view()->sizeHintForRow(0), 16);
  }

  // 40000 exceeds QLineEdit's default maximum length of 32767, so this passes only if the text
  // box's limit was raised.
  void longTextIsKept() {
    WindowFixture fixture;
    const QString longText(40000, QChar('x'));
    fixture.Find<QLineEdit>("textBox")->setText(longText);
    QCOMPARE(fixture.Find<QLineEdit>("textBox")->text().size(), longText.size());
  }

  // Labels are as wide as their texts; whatever font stands in for the interface font, none
  // may reach the controls beside it.
  void labelsFitBesideTheirControls() {
    // The controls beside the labels start at x = 112 (the text box's geometry below), so each
    // label's right edge must stay left of 112 while still being as wide as its size hint.
    WindowFixture fixture;
    for (const char* group : {"GroupBox1", "GroupBox2"}) {
      for (QLabel* label : fixture.Find<QGroupBox>(group)->findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty()) continue;  // the swatch
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        QVERIFY2(label->geometry().right() < 112, qPrintable(label->text()));
      }
    }
    QCOMPARE(fixture.Find<QLabel>("Image1")->size(), QSize(247, 98));
  }

  // Five Tab presses from width go frameRate, CheckBox1, textBox, ComboBox1 and back to width, so
  // height is never visited. A mouse click on height's edit still gives it focus.
  void tabSkipsHeightButAClickReachesIt() {
    WindowFixture fixture;
    QVERIFY(fixture.ShowAndActivate());
    fixture.Field("width")->setFocus(Qt::TabFocusReason);
    QStringList visited{fixture.FocusName()};
    for (int i = 0; i < 5; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << fixture.FocusName();
    }
    QCOMPARE(visited,
             QStringList({"width", "frameRate", "CheckBox1", "textBox", "ComboBox1", "width"}));
    QTest::mouseClick(fixture.Field("height")->edit(), Qt::LeftButton);
    QCOMPARE(fixture.FocusName(), QString("height"));
  }

  // The build button takes no focus, so a typed value reaches the build as typed; only
  // leaving the field afterwards brings it into range.
  void buildReadsTheTypedText() {
    // A width of 5000 is typed but not yet brought into range, "12.5" and an empty height are set
    // directly, and the build receives writeMovie 5000 0 0 0: width 5000, height 0, frame rate 0.
    // The Tab afterwards clamps width to 3000.
    WindowFixture fixture;
    QVERIFY(fixture.ShowAndActivate());
    SpinField* width = fixture.Field("width");
    width->edit()->setFocus(Qt::MouseFocusReason);
    width->edit()->clear();
    QTest::keyClicks(width->edit(), "5000");
    fixture.Field("frameRate")->setText("12.5");
    fixture.Field("height")->setText("");
    fixture.dialogs.savePath = fixture.Path("clip").toStdString();
    fixture.PressBuild();

    QVERIFY(fixture.dialogs.errors.empty());
    QVERIFY(fixture.Traced("createMovie 0"));
    QVERIFY(
        fixture.Traced("writeMovie \"" + fixture.Path("clip.swf").toStdString() + "\" 5000 0 0 0"));
    QCOMPARE(width->text(), QString("5000"));
    QCOMPARE(fixture.FocusName(), QString("width"));
    QTest::keyClick(width->edit(), Qt::Key_Tab);
    QCOMPARE(width->text(), QString("3000"));
  }

  // The window packs red into the low byte, so QColor(0x12, 0x34, 0x56) is stored as 0x00563412
  // and reaches setBkColor as the decimal values 18 52 86.
  void colourDialogOpensOnTheBackgroundColour() {
    WindowFixture fixture;
    auto* swatch = fixture.Find<QLabel>("bkcolor");
    // The first opening shows the white background, so that OK keeps it white.
    fixture.dialogs.color = QColor(Qt::white);
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(fixture.dialogs.offeredColors.at(0), QColor(Qt::white));
    QCOMPARE(fixture.dialogs.offeredChannels.at(0), ColorChannels::Opaque);  // no see-through page
    QCOMPARE(SwatchColor(fixture), QColor(Qt::white));
    QCOMPARE(fixture.window.ReadSettings().bkcolor, 0x00FFFFFFu);

    fixture.dialogs.color = QColor(0x12, 0x34, 0x56);
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(SwatchColor(fixture), QColor(0x12, 0x34, 0x56));
    QCOMPARE(fixture.window.ReadSettings().bkcolor, 0x00563412u);

    // A cancelled colour dialog still opens on the current colour, seen at offeredColors.at(2),
    // and leaves bkcolor unchanged.
    fixture.dialogs.color.reset();
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(fixture.dialogs.offeredColors.at(2), QColor(0x12, 0x34, 0x56));
    QCOMPARE(fixture.window.ReadSettings().bkcolor, 0x00563412u);

    fixture.dialogs.savePath = fixture.Path("clip.swf").toStdString();
    fixture.PressBuild();
    QVERIFY(fixture.Traced("setBkColor 18 52 86"));
  }

  // Each opening of the font dialog is offered the last accepted font: first the default TextFont,
  // then bold, then chosen. A cancel leaves the last accepted font in the build state.
  void fontDialogOpensOnTheFontTheTextUses() {
    WindowFixture fixture;
    auto* fontButton = fixture.Find<QToolButton>("SpeedButton1");
    // The first opening shows the text's own font, Arial 24 points, not one of the dialog's.
    engine::TextFont bold;
    bold.bold = true;
    fixture.dialogs.font = bold;
    QTest::mouseClick(fontButton, Qt::LeftButton);
    QVERIFY(fixture.dialogs.offeredFonts.at(0) == engine::TextFont{});
    QVERIFY(fixture.window.buildState().textFont == bold);

    const engine::TextFont chosen{"Liberation Serif", 30, true, true, false, false, 0x00336699};
    fixture.dialogs.font = chosen;
    QTest::mouseClick(fontButton, Qt::LeftButton);
    QVERIFY(fixture.window.buildState().textFont == chosen);

    QVERIFY(fixture.dialogs.offeredFonts.at(1) == bold);

    // Cancelling after a change keeps what the last acceptance chose.
    fixture.dialogs.font.reset();
    QTest::mouseClick(fontButton, Qt::LeftButton);
    QVERIFY(fixture.dialogs.offeredFonts.at(2) == chosen);
    QVERIFY(fixture.window.buildState().textFont == chosen);

    fixture.dialogs.savePath = fixture.Path("clip.swf").toStdString();
    fixture.PressBuild();
    QVERIFY(fixture.Traced("makeShape \"Liberation Serif\" 89 "));
  }

  // With the save dialog cancelled, two presses make no library calls, write no files, open
  // nothing and leave movieFile and movieText empty; both times the dialog offers "Untitled.swf".
  void cancelledSaveDialogDoesNothing() {
    WindowFixture fixture;
    fixture.PressBuild();
    fixture.PressBuild();
    QVERIFY(fixture.library.Lines().empty());
    QVERIFY(fixture.folder.Names().empty());
    QVERIFY(fixture.opener.opened.empty());
    QVERIFY(fixture.window.buildState().movieFile.empty());
    QVERIFY(fixture.window.buildState().movieText.empty());
    const std::vector<std::string> offered{"Untitled.swf", "Untitled.swf"};
    QVERIFY(fixture.dialogs.offeredNames == offered);
  }

  // An answer of clip.txt becomes a movie file of clip.swf, yet the next save dialog is offered
  // clip.txt exactly as chosen.
  void saveDialogOffersTheLastChosenPath() {
    WindowFixture fixture;
    const std::string chosen = fixture.Path("clip.txt").toStdString();
    fixture.dialogs.savePath = chosen;
    fixture.PressBuild();
    QCOMPARE(fixture.window.buildState().movieFile, fixture.Path("clip.swf").toStdString());
    QCOMPARE(fixture.window.buildState().movieText, std::string("Your Text"));
    QVERIFY(QFileInfo::exists(fixture.Path("temp.html")));
    const std::vector<std::string> opened{fixture.Path("temp.html").toStdString()};
    QVERIFY(fixture.opener.opened == opened);

    fixture.dialogs.savePath.reset();
    fixture.PressBuild();
    QCOMPARE(fixture.dialogs.offeredNames.at(1), chosen);
  }

  // The text is eight characters, so charCount is 8 even though its UTF-8 form takes more bytes.
  void textReachesTheBuildWhole() {
    WindowFixture fixture;
    fixture.Find<QLineEdit>("textBox")->setText(QString::fromUtf8("Gr\u00fc\u00df \u20ac \u4e00"));
    fixture.dialogs.savePath = fixture.Path("clip.swf").toStdString();
    fixture.PressBuild();
    // UTF-8, every character kept: none becomes "?".
    QCOMPARE(fixture.window.buildState().movieText,
             std::string("Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xe4\xb8\x80"));
    QCOMPARE(fixture.window.buildState().layout.charCount, 8);
  }

  // Shift+Enter starts a new line: the text holds the break and the build lays out two lines;
  // plain Enter adds nothing.
  void textTakesLineBreaks() {
    // Shift with either Return or keypad Enter adds a break, while plain Return adds nothing,
    // giving "ab\ncd\n". The backspace drops the trailing break, so the build receives "ab\ncd"
    // and lays out two lines.
    WindowFixture fixture;
    QVERIFY(fixture.ShowAndActivate());
    auto* text = fixture.Find<QLineEdit>("textBox");
    text->setFocus(Qt::MouseFocusReason);
    text->clear();
    QTest::keyClicks(text, "ab");
    QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "cd");
    QTest::keyClick(text, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    QCOMPARE(text->text(), QString("ab\ncd\n"));
    text->backspace();
    fixture.dialogs.savePath = fixture.Path("clip.swf").toStdString();
    fixture.PressBuild();
    QCOMPARE(fixture.window.buildState().movieText, std::string("ab\ncd"));
    QCOMPARE(fixture.window.buildState().layout.lines.size(), size_t{2});
  }

  // Each break shows as a mark where the field would show a blank; the field keeps its size.
  void textMarksEachLineBreak() {
    // picture sets the text, puts the cursor at the start and grabs the field's image. The break
    // must draw differently from a blank, the field must stay at 112,22 with a size of 113 by 21,
    // and U+2028 must draw exactly like "\n".
    WindowFixture fixture;
    QVERIFY(fixture.ShowAndActivate());
    auto* text = fixture.Find<QLineEdit>("textBox");
    const auto picture = [&](const QString& shown) {
      text->setText(shown);
      text->setCursorPosition(0);
      return text->grab().toImage();
    };
    const QImage blank = picture("ab cd");
    const QImage broken = picture("ab\ncd");
    QCOMPARE(text->geometry(), QRect(112, 22, 113, 21));
    QVERIFY(blank != broken);
    // The letters on either side stand where they stood; the mark is around the blank.
    QCOMPARE(picture("ab\ncd"), broken);
    QCOMPARE(picture("ab\u2028cd"), broken);
  }

  // A non-zero errno makes fail throw io::IoError; zero makes it throw a MovieLibraryError with
  // the given message. Messages that already end in "." or "!" are shown as they are, and "No
  // movie" gets a "." added.
  void failedBuildShowsTheErrorBox_data() {
    QTest::addColumn<int>("errnoValue");  // an I/O error, or 0 for a library failure
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing folder") << ENOENT << ""
                                    << "File not found.";
    QTest::newRow("unwritable folder") << EACCES << ""
                                       << "File access denied.";
    QTest::newRow("message ending in a stop") << 0 << "Out of memory."
                                              << "Out of memory.";
    QTest::newRow("message ending in a bang") << 0 << "Too many shapes!"
                                              << "Too many shapes!";
    QTest::newRow("message ending in a letter") << 0 << "No movie"
                                                << "No movie.";
  }
  void failedBuildShowsTheErrorBox() {
    WindowFixture fixture;
    QFETCH(int, errnoValue);
    QFETCH(QString, message);
    QFETCH(QString, text);
    // errnoValue and message are captured by value, because the lambda runs later, inside
    // PressBuild.
    fixture.library.fail = [errnoValue, message] {
      if (errnoValue != 0) throw io::IoError(errnoValue);
      throw movielib::MovieLibraryError(message.toStdString());
    };
    fixture.dialogs.savePath = fixture.Path("clip.swf").toStdString();
    // The failure comes at writeMovie, so no page is written and nothing is opened, yet the
    // movieFile recorded before it stays set.
    fixture.PressBuild();
    QCOMPARE(fixture.dialogs.errors.size(), size_t{1});
    QCOMPARE(QString::fromStdString(fixture.dialogs.errors.front()), text);
    QVERIFY(fixture.opener.opened.empty());
    QVERIFY(!QFileInfo::exists(fixture.Path("temp.html")));
    // What the build did before failing stays done.
    QCOMPARE(fixture.window.buildState().movieFile, fixture.Path("clip.swf").toStdString());

    // The window goes on working and the next build starts afresh.
    fixture.library.fail = nullptr;
    // Once disarmed, the same window builds without a second error box and opens the page once.
    fixture.PressBuild();
    QCOMPARE(fixture.dialogs.errors.size(), size_t{1});
    QCOMPARE(fixture.opener.opened.size(), size_t{1});
  }

  // The box is made with no parent. Once shown, it must be at least the bold caption's advance
  // plus 100 wide, and no narrower than ErrorBoxMinimumWidth for its title.
  void errorBoxLooksAsTheDesktopsOwn() {
    const auto box = MakeErrorBox(nullptr, "File not found.");
    QCOMPARE(box->windowTitle(), QString("Velloran Quernel"));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->text(), QString("File not found."));
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));

    // A short message still leaves room for the whole caption in the title bar.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QFont captionFont = QApplication::font();
    captionFont.setBold(true);
    QVERIFY2(box->width() >= QFontMetrics(captionFont).horizontalAdvance(box->windowTitle()) + 100,
             qPrintable(QString::number(box->width())));
    QVERIFY(box->width() >= ErrorBoxMinimumWidth(box->windowTitle()));
  }

  // Clicking the banner only hands kMakerSite to the opener; no library call is made.
  void bannerOpensTheMakersSite() {
    WindowFixture fixture;
    auto* banner = fixture.Find<QLabel>("Image1");
    QCOMPARE(banner->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(banner, Qt::LeftButton);
    const std::vector<std::string> opened{kMakerSite};
    QVERIFY(fixture.opener.opened == opened);
    QVERIFY(fixture.library.Lines().empty());
  }

  // None of these four controls takes focus, which is why a value typed in a field reaches the
  // build as typed. The build button's text is bold.
  void buttonsAndSwatchTakeNoFocus() {
    WindowFixture fixture;
    for (const char* name : {"SpeedButton1", "SpeedButton2", "bkcolor", "Image1"}) {
      QVERIFY2(fixture.Find<QWidget>(name)->focusPolicy() == Qt::NoFocus, name);
    }
    QVERIFY(fixture.Find<QToolButton>("SpeedButton2")->font().bold());
  }
};

}  // namespace vq::window

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(vq::window::WizardWindowTest)
#include "wizard_window_test.moc"
