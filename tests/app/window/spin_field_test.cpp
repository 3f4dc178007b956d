// The spin field: which keys it takes, stepping, and the correction when it loses the focus.

#include "app/window/spin_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq::window {
namespace {

// A window with the field (range 0..3000, as the movie width) and a second control to take
// the focus from it.
struct FieldFixture {
  // Tab from the field lands on the second line edit, which is how the focus-out tests leave the
  // field. Beeps are counted instead of sounded. The English locale makes '.' the decimal
  // separator the rows expect. active records whether the window really became active, since focus
  // moves only happen in an active window.
  FieldFixture() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    field->SetBeep([this] { ++beeps; });
    field->setLocale(QLocale(QLocale::English));
    window.show();
    window.activateWindow();
    active = QTest::qWaitForWindowActive(&window);
  }
  // Clears the edit first so each row starts empty rather than from the field's own starting text,
  // and focuses it so the key clicks go to the edit.
  void Type(const QString& text) {
    field->edit()->clear();
    field->edit()->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field->edit(), text);
  }

  QWidget window;
  // Declared after window, so window already exists when it becomes the parent; the window owns
  // and deletes both controls.
  SpinField* field = new SpinField(0, 3000, 300, &window);
  QLineEdit* other = new QLineEdit(&window);
  int beeps = 0;
  bool active = false;
};

}  // namespace

// Q_OBJECT on a class in a .cpp file is why the moc output is included at the end.
class SpinFieldTest : public QObject {
  Q_OBJECT

 private slots:
  // Digits, signs and the separator are taken anywhere, even where they make no number, as
  // "+-12.5" shows. Each refused key beeps once: "1 x2y" refuses the blank, x and y, which leaves
  // "12" and 3 beeps.
  void typing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("digits") << "5000"
                            << "5000" << 0;
    QTest::newRow("signs and separator") << "+-12.5"
                                         << "+-12.5" << 0;
    QTest::newRow("a letter") << "12a"
                              << "12" << 1;
    QTest::newRow("blank and letters") << "1 x2y"
                                       << "12" << 3;
    // With the English locale the comma is not the separator, so both ',' and 'e' are refused:
    // "45" and 2 beeps.
    QTest::newRow("other punctuation") << "4,5e"
                                       << "45" << 2;
  }
  void typing() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    FieldFixture fixture;
    fixture.Type(typed);
    QCOMPARE(fixture.field->text(), text);
    QCOMPARE(fixture.beeps, beeps);
  }

  // Under German the comma is taken and the full stop is refused with one beep.
  void decimalSeparatorFollowsTheLocale() {
    FieldFixture fixture;
    fixture.field->setLocale(QLocale(QLocale::German));
    fixture.Type("1,5.");
    QCOMPARE(fixture.field->text(), QString("1,5"));
    QCOMPARE(fixture.beeps, 1);
  }

  // Return and Enter each beep once and clamp nothing: "5000" stays above the 3000 top.
  void enterBeepsAndChangesNothing() {
    FieldFixture fixture;
    fixture.Type("5000");
    QTest::keyClick(fixture.field->edit(), Qt::Key_Return);
    QTest::keyClick(fixture.field->edit(), Qt::Key_Enter);
    QCOMPARE(fixture.field->text(), QString("5000"));
    QCOMPARE(fixture.beeps, 2);
  }

  // "123", then Backspace gives "12"; Home and Delete remove the "1", leaving "2" with no beep.
  void editingKeysPass() {
    FieldFixture fixture;
    fixture.Type("123");
    QTest::keyClick(fixture.field->edit(), Qt::Key_Backspace);
    QTest::keyClick(fixture.field->edit(), Qt::Key_Home);
    QTest::keyClick(fixture.field->edit(), Qt::Key_Delete);
    QCOMPARE(fixture.field->text(), QString("2"));
    QCOMPARE(fixture.beeps, 0);
  }

  // A step clamps into 0..3000 rather than stepping past it: 5000 up gives 3000, not 5001. Text
  // that is not an integer reads as 0, so "abc" or "12.5" up gives 1. The largest int up gives
  // 3000 without wrapping around.
  void stepping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stepped");
    QTest::newRow("up") << "300" << int(Qt::Key_Up) << "301";
    QTest::newRow("down") << "300" << int(Qt::Key_Down) << "299";
    QTest::newRow("up stops at the top") << "3000" << int(Qt::Key_Up) << "3000";
    QTest::newRow("up from beyond the top") << "5000" << int(Qt::Key_Up) << "3000";
    QTest::newRow("down stops at the bottom") << "0" << int(Qt::Key_Down) << "0";
    QTest::newRow("down from below the bottom") << "-40" << int(Qt::Key_Down) << "0";
    QTest::newRow("letters read as 0") << "abc" << int(Qt::Key_Up) << "1";
    QTest::newRow("a fraction reads as 0") << "12.5" << int(Qt::Key_Up) << "1";
    QTest::newRow("the largest integer") << "2147483647" << int(Qt::Key_Up) << "3000";
  }
  void stepping() {
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, stepped);
    FieldFixture fixture;
    fixture.field->setText(text);
    fixture.field->edit()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(fixture.field->edit(), Qt::Key(key));
    QCOMPARE(fixture.field->text(), stepped);
    QCOMPARE(fixture.beeps, 0);
  }

  // The arrows are told apart by arrowType because their child order is not fixed. Two clicks from
  // 2999 stop at 3000.
  void arrowButtonsStep() {
    FieldFixture fixture;
    const auto arrows = fixture.field->findChildren<QToolButton*>();
    QCOMPARE(arrows.size(), 2);
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];
    fixture.field->setText("2999");
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(fixture.field->text(), QString("3000"));
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(fixture.field->text(), QString("2999"));
  }

  // Leaving clamps only integer text that is out of range. Fractions, letters, empty text and
  // numbers beyond 32 bits stay as typed, and "+42" keeps its sign.
  void leavingCorrects_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("corrected");
    QTest::newRow("above the range") << "5000"
                                     << "3000";
    QTest::newRow("below the range") << "-7"
                                     << "0";
    QTest::newRow("in the range") << "+42"
                                  << "+42";
    QTest::newRow("a fraction stays") << "12.5"
                                      << "12.5";
    QTest::newRow("letters stay") << "abc"
                                  << "abc";
    QTest::newRow("empty stays") << ""
                                 << "";
    QTest::newRow("beyond 32 bits stays") << "99999999999"
                                          << "99999999999";
  }
  void leavingCorrects() {
    QFETCH(QString, text);
    QFETCH(QString, corrected);
    FieldFixture fixture;
    fixture.field->setText(text);
    // Activity and focus are checked first, so a Tab that never moved the focus is not read as
    // "nothing corrected".
    QVERIFY(fixture.active);
    fixture.field->edit()->setFocus(Qt::OtherFocusReason);
    QVERIFY(fixture.field->edit()->hasFocus());
    QTest::keyClick(fixture.field->edit(), Qt::Key_Tab);
    QVERIFY(fixture.other->hasFocus());
    QCOMPARE(fixture.field->text(), corrected);
  }

  // The focus going to a dialog or another application is no move inside the window.
  void anotherWindowTakingTheFocusCorrectsNothing() {
    FieldFixture fixture;
    fixture.field->setText("5000");
    // This FocusOut, sent straight to the edit with the active-window reason, stands for focus
    // leaving the window. Value() then reads the unclamped 5000.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(fixture.field->edit(), &away);
    QCOMPARE(fixture.field->text(), QString("5000"));
    QCOMPARE(fixture.field->Value(), 5000);
  }
};

}  // namespace vq::window

QTEST_MAIN(vq::window::SpinFieldTest)
#include "spin_field_test.moc"
