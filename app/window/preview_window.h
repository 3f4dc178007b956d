#pragma once
// The preview: plays the movie that "Create Flash Movie!" would write now, beside the wizard,
// and follows every change of its settings; its own controls set the movie's timing and the
// text's style. Captures and frames are made off the window's thread; the wizard never waits
// for them. "Export..." writes the movie it shows to a file.

#include "app/window/export_dialogs.h"
#include "app/window/movie_exporter.h"
#include "app/window/preview_frame.h"
#include "app/window/preview_worker.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolButton;

namespace vq::window {

class FrameView;
class StylePanel;
class WizardWindow;

class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  /// A preview of wizard's movie, hidden until the wizard asks for it; source captures and
  /// draws the movie, dialogs ask how to export it, and both must outlive the window.
  PreviewWindow(WizardWindow& wizard, const PreviewSource& source, ExportDialogs& dialogs);

  /// Opens the window beside the wizard, or raises it where it is.
  void Open();

 signals:
  /// A frame (from 0), or the reason there is none, has just been put on the screen.
  void frameShown(int frame);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FollowSettings();
  void Capture();
  void RenderPosition();
  void ShowFrame(const PreviewFrame& frame);
  void ShowControls();
  void TogglePlaying();
  void Tick();
  void Seek(int frame);
  void UpdateClock();
  void PlaceBesideWizard();
  int FrameCount() const;
  bool ShowsCurrentMovie() const;
  void ChooseExport();
  /// The movie shown, made for preset, with run's options set as it says; none, with the
  /// reason shown, when it cannot be.
  std::shared_ptr<const model::Movie> CaptureForTarget(const presets::Preset& preset,
                                                       ExportChoice& run);
  void ShowExportProgress(int framesDone, int framesTotal);
  void EndExport(MovieExporter::Outcome outcome, const QString& message);
  void ShowExportStatus(const QString& text);
  void ShowExportControls();
  QLayout* MakeTimingControls();
  app::MovieTiming ReadTiming() const;
  QWidget* MakeStylePanel();

  WizardWindow& wizard_;
  const PreviewSource& source_;
  ExportDialogs& dialogs_;
  MovieExporter exporter_;
  PreviewWorker worker_;
  QTimer settle_;  // a short pause after a change, so that a burst of keys makes one capture
  QTimer clock_;   // the movie's frame rate

  uint64_t generation_ = 0;       // counts the settings captured; older results are dropped
  uint64_t movieGeneration_ = 0;  // the settings movie_ was captured from
  std::shared_ptr<const model::Movie> movie_;
  bool loop_ = true;
  int holdFrames_ = 0;      // the last frame shows this many frames more...
  double holdSeconds_ = 0;  // ... which the exports show as this long
  int held_ = 0;            // frames the last frame has been held so far
  bool playing_ = true;
  int position_ = 0;         // the frame playing now, from 0
  int shownFrame_ = 0;       // the frame on the screen, which may lag behind
  bool sized_ = false;       // sized to the movie once, when first opened
  ExportChoice lastExport_;  // the next export dialog opens on the last choice

  FrameView* view_ = nullptr;
  QLabel* notice_ = nullptr;
  QToolButton* playButton_ = nullptr;
  QSlider* slider_ = nullptr;
  QLabel* frameNumber_ = nullptr;
  QDoubleSpinBox* duration_ = nullptr;  // 0: the effect's own length
  QComboBox* ease_ = nullptr;
  QDoubleSpinBox* delay_ = nullptr;
  QDoubleSpinBox* hold_ = nullptr;
  StylePanel* style_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QProgressBar* exportProgress_ = nullptr;
  QPushButton* cancelExport_ = nullptr;
  QLabel* exportStatus_ = nullptr;  // where the last export was saved
};

}  // namespace vq::window
