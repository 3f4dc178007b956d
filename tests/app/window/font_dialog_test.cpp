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

// QFETCH and QTest::addColumn need these types registered, so that the data rows below can carry a
// TextFont and an optional colour.
Q_DECLARE_METATYPE(vq::engine::TextFont)
Q_DECLARE_METATYPE(std::optional<QColor>)

namespace vq::window {
namespace {

// The colour a list entry's chip shows, read from its middle.
QColor ChipColor(const QComboBox& list, int index) {
  // The chip icon is rendered at 24 by 12 pixels and read at (12, 6), its centre.
  return list.itemIcon(index).pixmap(24, 12).toImage().pixelColor(12, 6);
}

}  // namespace

class FontDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row is a font that must come back from ChosenFont exactly as SetTextFont was given it,
  // including a family the list lacks and a colour the list has no name for.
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
  // No control is touched, so any field the dialog cannot show must still be kept and handed back
  // as it came.
  void acceptingUnchangedKeepsTheFont() {
    QFETCH(engine::TextFont, font);
    WithFakeColors<ColorPicker> picker;
    FontDialog dialog(picker);
    dialog.SetTextFont(font);
    QVERIFY(dialog.ChosenFont() == font);
  }

  // findChild returns the first matching child, so this relies on the first list, spin box and
  // combo box being the family list, the size and the colours.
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
      // Button texts may carry '&' mnemonic markers, which are removed before comparing.
      if (box->text().remove('&') == "Bold" || box->text().remove('&') == "Strikeout") {
        box->setChecked(true);
      }
    }
    auto* colors = dialog.findChild<QComboBox*>();
    colors->setCurrentIndex(colors->findText("Navy"));

    // Colours pack as 0x00BBGGRR: Navy, QColor(0, 0, 0x80), becomes 0x00800000.
    const engine::TextFont expected{"Liberation Serif", 36, true, false, false, true, 0x00800000};
    QVERIFY(dialog.ChosenFont() == expected);
  }

  // On the default font, only bold may differ after Bold is ticked.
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

  // Typing in lower case still selects the list entry "Liberation Sans", and the chosen name takes
  // the list's spelling.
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

  // "Custom..." ends the list and opens the colour dialog on the colour selected before; what
  // the dialog answers is selected, with its chip, and is the font's colour.
  void customPicksAnyColour_data() {
    // The colour the dialog opens on, given to SetTextFont.
    QTest::addColumn<uint32_t>("before");
    // The fake picker's answer; an empty value stands for the person cancelling.
    QTest::addColumn<std::optional<QColor>>("picked");
    // The colour ChosenFont reports once the picker has answered.
    QTest::addColumn<uint32_t>("after");
    // The text of the entry selected afterwards.
    QTest::addColumn<QString>("shown");
    QTest::newRow("a colour of no name")
        << 0x000000FFu << std::optional(QColor(0x12, 0x34, 0x56)) << 0x00563412u << "Custom";
    QTest::newRow("a colour the list names")
        << 0x000000FFu << std::optional(QColor(0, 0, 0x80)) << 0x00800000u << "Navy";
    QTest::newRow("cancelled") << 0x000000FFu << std::optional<QColor>() << 0x000000FFu << "Red";
    QTest::newRow("cancelled on the desktop's text colour")
        << engine::kWindowTextColor << std::optional<QColor>() << engine::kWindowTextColor
        << "Window Text";
    QTest::newRow("a custom colour replaced")
        << 0x00123456u << std::optional(QColor(0x65, 0x43, 0x21)) << 0x00214365u << "Custom";
  }
  void customPicksAnyColour() {
    QFETCH(uint32_t, before);
    QFETCH(std::optional<QColor>, picked);
    QFETCH(uint32_t, after);
    QFETCH(QString, shown);
    WithFakeColors<ColorPicker> picker;
    picker.color = picked;
    FontDialog dialog(picker);
    engine::TextFont font;
    font.color = before;
    dialog.SetTextFont(font);
    auto* colors = dialog.findChild<QComboBox*>();
    const QColor opened = ChipColor(*colors, colors->currentIndex());
    QCOMPARE(colors->itemText(colors->count() - 1), QString("Custom..."));
    // Selecting "Custom..." asks the picker at once, so the checks below can follow directly.
    colors->setCurrentIndex(colors->count() - 1);

    // The picker is asked exactly once, with the colour the chip showed before the custom entry
    // was chosen, and is offered opaque colours only.
    QCOMPARE(picker.offeredColors, std::vector<QColor>{opened});
    QCOMPARE(picker.offeredChannels, std::vector<ColorChannels>{ColorChannels::Opaque});
    QCOMPARE(colors->currentText(), shown);
    // After a cancel the chip keeps the colour the dialog opened on.
    QCOMPARE(ChipColor(*colors, colors->currentIndex()), picked.value_or(opened));
    QCOMPARE(dialog.ChosenFont().color, after);
    // Every colour is listed once: a picked colour takes the custom entry's place.
    QCOMPARE(colors->findText("Custom..."), colors->count() - 1);
    for (int i = 0; i + 1 < colors->count(); ++i) {
      // findData returns the first index holding that data, so getting i back means no earlier
      // entry holds the same colour.
      QCOMPARE(colors->findData(colors->itemData(i)), i);
    }
  }

  void listsScalableFontsOnly() {
    WithFakeColors<ColorPicker> picker;
    FontDialog dialog(picker);
    auto* families = dialog.findChild<QListWidget*>();
    // An empty list would pass the checks below trivially.
    QVERIFY(families->count() > 0);
    QStringList listed;
    for (int i = 0; i < families->count(); ++i) {
      const QString family = families->item(i)->text();
      QVERIFY2(QFontDatabase::isScalable(family), qPrintable(family));
      // Family names carrying a bracketed foundry suffix are not to be listed.
      QVERIFY2(!family.contains('['), qPrintable(family));
      listed << family;
    }
    // removeDuplicates returns how many names it dropped, so 0 means each family appears once.
    QCOMPARE(listed.removeDuplicates(), 0);
  }
};

}  // namespace vq::window

// Creates the application and runs each private slot in turn, feeding each test the rows of its
// _data slot.
QTEST_MAIN(vq::window::FontDialogTest)
#include "font_dialog_test.moc"
