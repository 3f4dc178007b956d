// The font chooser: what it is opened on comes back unchanged, and its controls make the font.

#include "app/window/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

Q_DECLARE_METATYPE(TextFont)

class FontDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void acceptingUnchangedKeepsTheFont_data() {
    QTest::addColumn<TextFont>("font");
    QTest::newRow("a font not on the list")
        << TextFont{"MS Sans Serif", 8, false, false, false, false, kWindowTextColor};
    QTest::newRow("the text's first font") << TextFont{};
    QTest::newRow("a listed font with every effect")
        << TextFont{"Liberation Serif", 30, true, true, true, true, 0x000000FF};
    QTest::newRow("a colour of no name")
        << TextFont{"DejaVu Sans", 200, false, true, false, false, 0x00123456};
  }
  void acceptingUnchangedKeepsTheFont() {
    QFETCH(TextFont, font);
    FontDialog dialog;
    dialog.SetTextFont(font);
    QVERIFY(dialog.ChosenFont() == font);
  }

  void controlsMakeTheFont() {
    FontDialog dialog;
    dialog.SetTextFont(TextFont{"MS Sans Serif", 8, false, false, false, false, kWindowTextColor});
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

    const TextFont expected{"Liberation Serif", 36, true, false, false, true, 0x00800000};
    QVERIFY(dialog.ChosenFont() == expected);
  }

  void tickingBoldAloneChangesNothingElse() {
    FontDialog dialog;
    dialog.SetTextFont(TextFont{});
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
      if (box->text().remove('&') == "Bold") box->setChecked(true);
    }
    TextFont bold;
    bold.bold = true;
    QVERIFY(dialog.ChosenFont() == bold);
  }

  void typedFamilyIsTakenAndEmptyCannotBeAccepted() {
    FontDialog dialog;
    dialog.SetTextFont(TextFont{});
    auto* family = dialog.findChild<QLineEdit*>();
    family->clear();
    QTest::keyClicks(family, "liberation sans");
    QCOMPARE(dialog.findChild<QListWidget*>()->currentItem()->text(), QString("Liberation Sans"));
    QCOMPARE(dialog.ChosenFont().name, std::string("Liberation Sans"));
    family->clear();
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
  }

  void listsScalableFontsOnly() {
    FontDialog dialog;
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

QTEST_MAIN(FontDialogTest)
#include "font_dialog_test.moc"
