// The font chooser: what it is opened on comes back unchanged, and its controls make the font.

#include "app/window/font_dialog.h"
#include "tests/app/window/window_fakes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

Q_DECLARE_METATYPE(vq::engine::TextFont)

namespace vq::window {

class FontDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void acceptingUnchangedKeepsTheFont_data() {
    QTest::addColumn<engine::TextFont>("font");
    QTest::newRow("a font not on the list") << engine::TextFont{
        "MS Sans Serif", 8, false, false, false, false, engine::kWindowTextColor};
    QTest::newRow("the text's first font") << engine::TextFont{};
    QTest::newRow("a listed font with every effect")
        << engine::TextFont{"Liberation Serif", 30, true, true, true, true, 0x000000FF};
    QTest::newRow("a colour of no name")
        << engine::TextFont{"DejaVu Sans", 200, false, true, false, false, 0x00123456};
  }
  void acceptingUnchangedKeepsTheFont() {
    QFETCH(engine::TextFont, font);
    WithFakeColors<ColorPicker> picker;
    FontDialog dialog(picker);
    dialog.SetTextFont(font);
    QVERIFY(dialog.ChosenFont() == font);
  }

  void controlsMakeTheFont() {
    WithFakeColors<ColorPicker> picker;
    FontDialog dialog(picker);
    dialog.SetTextFont(
        engine::TextFont{"MS Sans Serif", 8, false, false, false, false, engine::kWindowTextColor});
    auto* families = dialog.findChild<QListWidget*>();
    const auto serif = families->findItems("Liberation Serif", Qt::MatchExactly);
    QCOMPARE(serif.size(), 1);
    families->setCurrentItem(serif.front());
    dialog.findChild<QSpinBox*>()->setValue(36);
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
      if (box->text().remove('&') == "Bold" || box->text().remove('&') == "Strikeout") {
        box->setChecked(true);
      }
    }
    auto* colors = dialog.findChild<QComboBox*>();
    colors->setCurrentIndex(colors->findText("Navy"));

    const engine::TextFont expected{"Liberation Serif", 36, true, false, false, true, 0x00800000};
    QVERIFY(dialog.ChosenFont() == expected);
  }

  void tickingBoldAloneChangesNothingElse() {
    WithFakeColors<ColorPicker> picker;
    FontDialog dialog(picker);
    dialog.SetTextFont(engine::TextFont{});
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
      if (box->text().remove('&') == "Bold") box->setChecked(true);
    }
    engine::TextFont bold;
    bold.bold = true;
    QVERIFY(dialog.ChosenFont() == bold);
  }

  void typedFamilyIsTakenAndEmptyCannotBeAccepted() {
    WithFakeColors<ColorPicker> picker;
    FontDialog dialog(picker);
    dialog.SetTextFont(engine::TextFont{});
    auto* family = dialog.findChild<QLineEdit*>();
    family->clear();
    QTest::keyClicks(family, "liberation sans");
    QCOMPARE(dialog.findChild<QListWidget*>()->currentItem()->text(), QString("Liberation Sans"));
    QCOMPARE(dialog.ChosenFont().name, std::string("Liberation Sans"));
    family->clear();
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
  }

  void listsScalableFontsOnly() {
    WithFakeColors<ColorPicker> picker;
    FontDialog dialog(picker);
    auto* families = dialog.findChild<QListWidget*>();
    QVERIFY(families->count() > 0);
    QStringList listed;
    for (int i = 0; i < families->count(); ++i) {
      const QString family = families->item(i)->text();
      QVERIFY2(QFontDatabase::isScalable(family), qPrintable(family));
      QVERIFY2(!family.contains('['), qPrintable(family));
      listed << family;
    }
    QCOMPARE(listed.removeDuplicates(), 0);
  }
};

}  // namespace vq::window

QTEST_MAIN(vq::window::FontDialogTest)
#include "font_dialog_test.moc"
