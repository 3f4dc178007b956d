// The preview's style controls: each style turned on with its values reaches the settings the
// preview's capture and the wizard's Create read, one turned off is unset, and every control
// is reached from the keyboard by a letter of its own.

#include "app/window/color_button.h"
#include "app/window/preview_window.h"
#include "app/window/wizard_window.h"
#include "tests/app/window/fake_preview_source.h"
#include "tests/app/window/find_control.h"
#include "tests/app/window/window_fakes.h"
#include "tests/support/recording_library.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>

namespace vq::window {
namespace {

struct StyleFixture {
  StyleFixture() {
    QDir::setCurrent(folder.path());
    random.randomState = 77;  // two fixtures' builds draw alike
  }

  template <typename T>
  T* Preview(const char* name) {
    return FindControl<T>(preview, name);
  }
  void TurnOn(const char* name) { Preview<QCheckBox>(name)->setChecked(true); }
  void SetPixels(const char* name, int value) { Preview<QSpinBox>(name)->setValue(value); }
  // Picks colour for the button name, as the person would in the colour dialog.
  void PickColor(const char* name, const QColor& color) {
    exportDialogs.color = color;
    QTest::mouseClick(Preview<ColorButton>(name), Qt::LeftButton);
  }
  bool OpenPreview() {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QTest::keyClick(&window, Qt::Key_F5);
    return QTest::qWaitForWindowExposed(&preview);
  }
  // Waits until the preview has captured the wizard's settings as they are now.
  bool CapturedStyle(const engine::TextStyle& style) {
    return QTest::qWaitFor([&] {
      const auto inputs = source.Inputs();
      return !inputs.empty() && inputs.back().settings.style == style;
    });
  }
  // Builds the movie as "Create Flash Movie!" does; the movie library's calls.
  std::vector<std::string> Build() {
    dialogs.savePath = "clip.swf";
    QTest::mouseClick(FindControl<QToolButton>(window, "SpeedButton2"), Qt::LeftButton);
    return library.Lines();
  }

  QTemporaryDir folder;
  FakeDialogs dialogs;
  test::RecordingOpener opener;
  test::RecordingLibrary library;
  engine::Random random;
  WizardWindow window{dialogs, opener, library, random};
  FakePreviewSource source;
  FakeExportDialogs exportDialogs;
  PreviewWindow preview{window, source, exportDialogs};
};

constexpr model::Rgba kRed{255, 0, 0, 255};
constexpr model::Rgba kSeeThroughBlue{0, 0, 255, 100};

}  // namespace

class StylePanelTest : public QObject {
  Q_OBJECT

 private slots:
  void eachStyleReachesTheBuildSettings() {
    struct Case {
      const char* name;
      std::function<void(StyleFixture&)> set;
      engine::TextStyle expected;
    };
    // The expected styles in TextStyle's order: outline, shadow, box, gradient.
    const Case cases[] = {
        {"outline",
         [](StyleFixture& f) {
           f.TurnOn("outline");
           f.PickColor("outlineColor", QColor(255, 0, 0));
           f.SetPixels("outlineWidth", 7);
         },
         {engine::OutlineStyle{kRed, 7}, {}, {}, {}}},
        {"shadow",
         [](StyleFixture& f) {
           f.TurnOn("shadow");
           f.PickColor("shadowColor", QColor(0, 0, 255, 100));
           f.SetPixels("shadowDx", 0);
           f.SetPixels("shadowDy", 9);
           f.SetPixels("shadowBlur", 4);
         },
         {{}, engine::ShadowStyle{kSeeThroughBlue, 0, 9, 4}, {}, {}}},
        {"box",
         [](StyleFixture& f) {
           f.TurnOn("box");
           f.PickColor("boxColor", QColor(255, 0, 0));
           f.SetPixels("boxPadding", 12);
           f.SetPixels("boxRadius", 1000);
         },
         {{}, {}, engine::BoxStyle{kRed, 12, 1000}, {}}},
        {"gradient",
         [](StyleFixture& f) {
           f.TurnOn("gradient");
           f.PickColor("gradientTop", QColor(255, 0, 0));
           f.PickColor("gradientBottom", QColor(0, 0, 255, 100));
         },
         {{}, {}, {}, engine::GradientStyle{kRed, kSeeThroughBlue}}},
        // Each from make's defaults, in the colours the panel starts from.
        {"all four as they start",
         [](StyleFixture& f) {
           for (const char* name : {"outline", "shadow", "box", "gradient"}) f.TurnOn(name);
         },
         {engine::OutlineStyle{{255, 255, 255, 255}, 2},
          engine::ShadowStyle{{0, 0, 0, 128}, 2, 2, 0},
          engine::BoxStyle{{255, 255, 255, 192}, 0, 0},
          engine::GradientStyle{{255, 208, 0, 255}, {255, 64, 0, 255}}}},
        // Beyond make's limits the fields hold at their ends: no negative offset, 1000 at most.
        {"sizes beyond the limits",
         [](StyleFixture& f) {
           f.TurnOn("outline");
           f.TurnOn("shadow");
           f.SetPixels("outlineWidth", 1001);
           f.SetPixels("shadowDx", -3);
           f.SetPixels("shadowBlur", 5000);
         },
         {engine::OutlineStyle{{255, 255, 255, 255}, 1000},
          engine::ShadowStyle{{0, 0, 0, 128}, 0, 2, 1000},
          {},
          {}}},
    };
    for (const Case& c : cases) {
      StyleFixture fixture;
      QVERIFY2(fixture.OpenPreview(), c.name);
      c.set(fixture);
      // The preview captures it, and Create reads it.
      QVERIFY2(fixture.CapturedStyle(c.expected), c.name);
      QVERIFY2(fixture.window.ReadSettings().style == c.expected, c.name);
    }
  }

  // Off, a style is unset whatever its values, and a wizard whose styles were turned on and
  // off again makes the very build of one that never had them.
  void aStyleTurnedOffIsUnset() {
    StyleFixture plain;
    const std::vector<std::string> plainBuild = plain.Build();

    StyleFixture fixture;
    QVERIFY(fixture.OpenPreview());
    const char* switches[] = {"outline", "shadow", "box", "gradient"};
    for (const char* name : switches) fixture.TurnOn(name);
    fixture.PickColor("boxColor", QColor(255, 0, 0));
    fixture.SetPixels("shadowBlur", 3);
    QVERIFY(fixture.CapturedStyle(fixture.window.ReadSettings().style));
    for (const char* name : switches) fixture.Preview<QCheckBox>(name)->setChecked(false);

    const engine::TextStyle style = fixture.window.ReadSettings().style;
    QVERIFY(!style.outline && !style.shadow && !style.box && !style.gradient);
    QVERIFY(fixture.CapturedStyle(engine::TextStyle{}));
    QVERIFY(fixture.Build() == plainBuild);
    // What was set waits for the style to be turned on again.
    fixture.TurnOn("shadow");
    QCOMPARE(fixture.window.ReadSettings().style.shadow->blur, 3);
  }

  // The colour dialog opens on the colour shown, offering opacity; cancelled, it keeps it.
  void aColourButtonOpensOnItsColour() {
    StyleFixture fixture;
    fixture.TurnOn("outline");
    fixture.PickColor("outlineColor", QColor(0, 0, 255, 100));
    fixture.exportDialogs.color.reset();
    QTest::mouseClick(fixture.Preview<ColorButton>("outlineColor"), Qt::LeftButton);

    QCOMPARE(fixture.exportDialogs.offeredColors,
             (std::vector<QColor>{QColor(255, 255, 255), QColor(0, 0, 255, 100)}));
    QCOMPARE(fixture.exportDialogs.offeredChannels,
             std::vector<ColorChannels>(2, ColorChannels::WithAlpha));
    QCOMPARE(fixture.window.ReadSettings().style.outline->color, kSeeThroughBlue);
    QVERIFY(fixture.dialogs.offeredColors.empty());  // the wizard's dialogs are not the preview's
  }

  // Alt and a letter reaches each control: a switch turns, a colour button opens the colour
  // dialog, a label hands the keyboard to its field. No two controls share a letter.
  void everyControlHasALetterOfItsOwn() {
    StyleFixture fixture;
    QVERIFY(fixture.OpenPreview());
    fixture.preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.preview));

    const std::pair<char, const char*> switches[] = {
        {'O', "outline"}, {'S', "shadow"}, {'B', "box"}, {'G', "gradient"}};
    for (const auto& [letter, name] : switches) {
      QTest::keyClick(&fixture.preview, letter, Qt::AltModifier);
      QTRY_VERIFY2(fixture.Preview<QCheckBox>(name)->isChecked(), name);
      QCOMPARE(QApplication::focusWidget(), fixture.Preview<QWidget>(name));
    }
    const std::pair<char, const char*> fields[] = {{'W', "outlineWidth"}, {'X', "shadowDx"},
                                                   {'Y', "shadowDy"},     {'U', "shadowBlur"},
                                                   {'P', "boxPadding"},   {'D', "boxRadius"}};
    for (const auto& [letter, name] : fields) {
      QTest::keyClick(&fixture.preview, letter, Qt::AltModifier);
      QCOMPARE(QApplication::focusWidget(), fixture.Preview<QWidget>(name));
    }
    fixture.exportDialogs.color.reset();
    const std::pair<char, const char*> colors[] = {{'L', "outlineColor"},
                                                   {'C', "shadowColor"},
                                                   {'R', "boxColor"},
                                                   {'T', "gradientTop"},
                                                   {'M', "gradientBottom"}};
    for (const auto& [letter, name] : colors) {
      const size_t before = fixture.exportDialogs.offeredColors.size();
      QTest::keyClick(&fixture.preview, letter, Qt::AltModifier);
      QTRY_VERIFY2(fixture.exportDialogs.offeredColors.size() == before + 1, name);
    }

    std::map<QChar, QString> letters;
    const auto take = [&](const QString& text) {
      const qsizetype at = text.indexOf('&');
      if (at < 0 || at + 1 >= text.size()) return;
      const QChar letter = text.at(at + 1).toUpper();
      QVERIFY2(letters.emplace(letter, text).second,
               qPrintable(text + " and " + letters[letter] + " share a letter"));
    };
    for (auto* button : fixture.preview.findChildren<QAbstractButton*>()) take(button->text());
    for (auto* label : fixture.preview.findChildren<QLabel*>()) take(label->text());
    QCOMPARE(letters.size(), size_t{15});
  }
};

}  // namespace vq::window

QTEST_MAIN(vq::window::StylePanelTest)
#include "style_panel_test.moc"
