#pragma once
// The wizard window: the movie's settings, the font and colour choosers, the button that
// builds the movie, and the one that opens its preview.

#include "app/build_movie.h"
#include "app/window/build_input.h"

#include <QColor>
#include <QWidget>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace vq::window {

class SpinField;
class WizardDialogs;

/// The maker's web site, opened by a click on the banner.
inline constexpr const char* kMakerSite = "https://www.example.com/velloran-quernel";

class WizardWindow : public QWidget {
  Q_OBJECT

 public:
  /// The window with its controls at their initial values; seeds random.
  WizardWindow(WizardDialogs& dialogs, page::DesktopOpener& opener, movielib::MovieLibrary& library,
               engine::Random& random, QWidget* parent = nullptr);

  /// The settings as a build reads them from the controls now.
  app::BuildSettings ReadSettings() const;
  /// What the builds have left: text, font, layout, movie path, actions.
  const app::BuildState& buildState() const { return state_; }
  /// What a build started now would read, the random state included.
  BuildInput NextBuildInput() const;
  /// The timing the next builds use, as the preview's controls set it.
  void SetTiming(const app::MovieTiming& timing);
  /// The outline, shadow, box and gradient the next builds draw, as the preview's controls
  /// set them.
  void SetStyle(const engine::TextStyle& style);

 signals:
  /// Something the next build reads has changed: a control, the font, or the random state.
  void settingsChanged();
  /// The person asked to see the movie (the Preview button or F5).
  void previewRequested();
  /// A build is about to run on this thread.
  void aboutToBuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MakeSettingsGroup();
  void MakeTextGroup();
  void SetInitialState();
  void ChooseBackgroundColor();
  void ChooseFont();
  void CreateMovie();
  void OpenMakerSite();
  QColor BackgroundColor() const;
  void ShowBackgroundColor();
  void MakePreviewButton(QWidget* group);
  void ReportSettingChanges();
  int32_t JitterSize() const;

  WizardDialogs& dialogs_;
  page::DesktopOpener& opener_;
  movielib::MovieLibrary& library_;
  engine::Random& random_;

  app::BuildState state_;
  uint32_t bkcolor_ = 0x00FFFFFF;  // the swatch's colour, 0x00BBGGRR
  app::MovieTiming timing_;        // set from the preview
  engine::TextStyle style_;        // set from the preview
  std::string saveDialogName_;     // the save dialog's file name
  bool placed_ = false;            // centred on the screen once, when first shown

  SpinField* width_ = nullptr;
  SpinField* height_ = nullptr;
  SpinField* frameRate_ = nullptr;
  QLabel* swatch_ = nullptr;
  QCheckBox* loopBox_ = nullptr;
  QLineEdit* textBox_ = nullptr;
  QComboBox* effectList_ = nullptr;
  QToolButton* fontButton_ = nullptr;
  QToolButton* createButton_ = nullptr;
  QToolButton* previewButton_ = nullptr;
  QLabel* banner_ = nullptr;
};

}  // namespace vq::window
