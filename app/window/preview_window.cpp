#include "app/window/preview_window.h"

#include "app/presets/apply_preset.h"
#include "app/window/style_panel.h"
#include "app/window/wizard_window.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace vq::window {
namespace {

constexpr int kSettleMs = 30;    // long enough to gather a burst of keys, short to the eye
constexpr int kGapToWizard = 8;  // pixels between the wizard's frame and the preview's
constexpr QSize kLargestFirstView(480, 360);
constexpr QSize kSmallestView(160, 90);

// A time in seconds, from 0 to the longest a build takes.
QDoubleSpinBox* SecondsField(QWidget* parent, const char* name) {
  auto* field = new QDoubleSpinBox(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setRange(0, app::kLongestTimingSeconds);
  field->setDecimals(2);
  field->setSingleStep(0.5);
  field->setSuffix(QStringLiteral(" s"));
  return field;
}

// The movie's size fitted into the largest first view, never enlarged.
QSize FirstViewSize(const app::BuildSettings& settings) {
  const QSize movie(std::max(settings.width, 1), std::max(settings.height, 1));
  const QSize fitted = movie.scaled(kLargestFirstView, Qt::KeepAspectRatio);
  return (movie.width() <= fitted.width() ? movie : fitted).expandedTo(kSmallestView);
}

}  // namespace

// Shows one picture centred on a plain backdrop; tells its owner when its size changes, since
// frames are drawn to fit it. (Named in the window's header, so outside the nameless namespace.)
class FrameView : public QWidget {
 public:
  explicit FrameView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("view"));
    setMinimumSize(kSmallestView);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }

  void SetImage(const QImage& image) {
    image_ = image;
    update();
  }
  void SetPreferredSize(QSize size) {
    preferred_ = size;
    updateGeometry();
  }
  void OnResize(std::function<void()> onResize) { onResize_ = std::move(onResize); }
  QSize sizeHint() const override { return preferred_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (image_.isNull()) return;
    QRect at(QPoint(), image_.size());
    at.moveCenter(rect().center());
    painter.drawImage(at, image_);
  }
  void resizeEvent(QResizeEvent*) override {
    if (onResize_) onResize_();
  }

 private:
  QImage image_;
  QSize preferred_ = kSmallestView;
  std::function<void()> onResize_;
};

PreviewWindow::PreviewWindow(WizardWindow& wizard, const PreviewSource& source,
                             ExportDialogs& dialogs)
    : QWidget(&wizard, Qt::Window), wizard_(wizard), source_(source), dialogs_(dialogs) {
  view_ = new FrameView(this);
  view_->OnResize([this] { RenderPosition(); });
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("notice"));
  notice_->setWordWrap(true);
  notice_->hide();
  playButton_ = new QToolButton(this);
  playButton_->setObjectName(QStringLiteral("playButton"));
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("frameSlider"));
  frameNumber_ = new QLabel(this);
  frameNumber_->setObjectName(QStringLiteral("frameNumber"));
  exportButton_ = new QPushButton(tr("Export..."), this);
  exportButton_->setObjectName(QStringLiteral("exportButton"));
  exportProgress_ = new QProgressBar(this);
  exportProgress_->setObjectName(QStringLiteral("exportProgress"));
  cancelExport_ = new QPushButton(tr("Cancel"), this);
  cancelExport_->setObjectName(QStringLiteral("cancelExportButton"));
  exportStatus_ = new QLabel(this);
  exportStatus_->setObjectName(QStringLiteral("exportStatus"));
  exportStatus_->setWordWrap(true);
  exportStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  exportStatus_->hide();

  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  clock_.setTimerType(Qt::PreciseTimer);
  connect(&settle_, &QTimer::timeout, this, &PreviewWindow::Capture);
  connect(&clock_, &QTimer::timeout, this, &PreviewWindow::Tick);
  connect(&worker_, &PreviewWorker::finished, this, &PreviewWindow::ShowFrame);
  connect(playButton_, &QToolButton::clicked, this, &PreviewWindow::TogglePlaying);
  connect(slider_, &QSlider::valueChanged, this, &PreviewWindow::Seek);
  connect(exportButton_, &QPushButton::clicked, this, &PreviewWindow::ChooseExport);
  connect(cancelExport_, &QPushButton::clicked, &exporter_, &MovieExporter::Cancel);
  connect(&exporter_, &MovieExporter::progressed, this, &PreviewWindow::ShowExportProgress);
  connect(&exporter_, &MovieExporter::finished, this, &PreviewWindow::EndExport);
  connect(&wizard, &WizardWindow::previewRequested, this, &PreviewWindow::Open);
  connect(&wizard, &WizardWindow::settingsChanged, this, &PreviewWindow::FollowSettings);
  // The build and the preview share the font code, which serves one thread at a time.
  connect(&wizard, &WizardWindow::aboutToBuild, &worker_, &PreviewWorker::WaitForIdle);

  auto* controls = new QHBoxLayout;
  controls->addWidget(playButton_);
  controls->addWidget(slider_, 1);
  controls->addWidget(frameNumber_);
  // A row of its own, so that the frame slider keeps its width in a narrow window.
  auto* exporting = new QHBoxLayout;
  exporting->addWidget(exportProgress_, 1);
  exporting->addWidget(cancelExport_);
  exporting->addStretch();
  exporting->addWidget(exportButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addWidget(notice_);
  layout->addLayout(controls);
  layout->addLayout(MakeTimingControls());
  layout->addWidget(MakeStylePanel());
  layout->addLayout(exporting);
  layout->addWidget(exportStatus_);

  setFont(wizard.font());  // a window of its own does not take the wizard's font by itself
  setWindowTitle(tr("Preview"));
  ShowControls();
  ShowExportControls();
}

QLayout* PreviewWindow::MakeTimingControls() {
  duration_ = SecondsField(this, "durationSeconds");
  duration_->setSpecialValueText(tr("Its own"));  // at 0: the effect's own length
  duration_->setToolTip(tr("How long the effect lasts, from its first frame to its last"));
  ease_ = new QComboBox(this);
  ease_->setObjectName(QStringLiteral("easeList"));
  // In the order of Ease's values.
  ease_->addItems({tr("Linear"), tr("Slow start"), tr("Slow end"), tr("Slow start and end")});
  delay_ = SecondsField(this, "delaySeconds");
  delay_->setToolTip(tr("How long the first frame shows before the effect starts"));
  hold_ = SecondsField(this, "holdSeconds");
  hold_->setToolTip(tr("How long the last frame shows before the movie starts again"));
  const auto send = [this] { wizard_.SetTiming(ReadTiming()); };
  for (QDoubleSpinBox* field : {duration_, delay_, hold_}) {
    connect(field, &QDoubleSpinBox::valueChanged, this, send);
  }
  connect(ease_, &QComboBox::currentIndexChanged, this, send);
  // Two short rows, so that the window stays narrow enough to stand beside the wizard.
  auto* timing = new QGridLayout;
  timing->addWidget(new QLabel(tr("Duration:"), this), 0, 0);
  timing->addWidget(duration_, 0, 1);
  timing->addWidget(new QLabel(tr("Ease:"), this), 0, 2);
  timing->addWidget(ease_, 0, 3);
  timing->addWidget(new QLabel(tr("Delay:"), this), 1, 0);
  timing->addWidget(delay_, 1, 1);
  timing->addWidget(new QLabel(tr("Hold:"), this), 1, 2);
  timing->addWidget(hold_, 1, 3);
  timing->setColumnStretch(4, 1);
  return timing;
}

QWidget* PreviewWindow::MakeStylePanel() {
  // Made after the timing controls, so that Tab reaches it after them, as it stands.
  style_ = new StylePanel(dialogs_, this);
  style_->setObjectName(QStringLiteral("style"));
  connect(style_, &StylePanel::styleChanged, this, [this] { wizard_.SetStyle(style_->Style()); });
  return style_;
}

app::MovieTiming PreviewWindow::ReadTiming() const {
  app::MovieTiming timing;
  if (duration_->value() > 0) timing.durationSeconds = duration_->value();
  timing.ease = static_cast<engine::Ease>(ease_->currentIndex());
  timing.delaySeconds = delay_->value();
  timing.holdSeconds = hold_->value();
  return timing;
}

void PreviewWindow::Open() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  if (!sized_) {
    sized_ = true;
    view_->SetPreferredSize(FirstViewSize(wizard_.ReadSettings()));
    adjustSize();
  }
  PlaceBesideWizard();
  show();
}

void PreviewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Capture();
}

void PreviewWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  settle_.stop();
  UpdateClock();
}

void PreviewWindow::FollowSettings() {
  if (isVisible()) settle_.start();
}

void PreviewWindow::Capture() {
  settle_.stop();
  ++generation_;
  const BuildInput input = wizard_.NextBuildInput();
  loop_ = input.settings.loop;
  // The capture stops at the last frame; the hold is shown, and exported, as time.
  const app::BuildSettings& settings = input.settings;
  holdFrames_ =
      static_cast<int>(app::FramesLasting(settings.timing.holdSeconds, settings.frameRate));
  holdSeconds_ = app::HoldSecondsInFrames(settings.timing, settings.frameRate);
  worker_.Submit([&source = source_, input, box = view_->size(), generation = generation_] {
    return CaptureFirstFrame(source, input, box, generation);
  });
  ShowExportControls();
}

void PreviewWindow::RenderPosition() {
  // Until the latest settings are captured there is no movie worth drawing.
  if (!movie_ || movieGeneration_ != generation_) return;
  worker_.Submit(
      [&source = source_, movie = movie_, frame = position_, box = view_->size(),
       generation = generation_] { return RenderFrame(source, movie, frame, box, generation); });
}

void PreviewWindow::ShowFrame(const PreviewFrame& frame) {
  if (frame.generation != generation_) return;  // made from settings changed since
  // A new movie, or none, says what there is to say about it; its later frames say nothing.
  if (movieGeneration_ != frame.generation || !frame.movie) {
    position_ = frame.frame;
    held_ = 0;
    notice_->setText(QString::fromStdString(frame.notice));
    notice_->setVisible(!frame.notice.empty());
  }
  movie_ = frame.movie;
  movieGeneration_ = frame.generation;
  shownFrame_ = frame.frame;
  view_->SetImage(frame.image);
  ShowControls();
  ShowExportControls();
  UpdateClock();
  emit frameShown(frame.frame);
  // The view changed size while the frame was being made.
  if (frame.box != view_->size()) RenderPosition();
}

void PreviewWindow::ShowControls() {
  const int count = FrameCount();
  playButton_->setIcon(
      style()->standardIcon(playing_ ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
  playButton_->setToolTip(playing_ ? tr("Pause") : tr("Play"));
  slider_->setEnabled(count > 1);
  if (!slider_->isSliderDown()) {
    const QSignalBlocker quiet(slider_);
    slider_->setRange(0, std::max(count - 1, 0));
    slider_->setValue(shownFrame_);
  }
  frameNumber_->setText(count == 0 ? tr("No frame")
                                   : tr("Frame %1 of %2").arg(shownFrame_ + 1).arg(count));
}

void PreviewWindow::TogglePlaying() {
  const bool atEnd = position_ + 1 >= FrameCount();
  playing_ = !playing_;
  if (playing_ && atEnd && !loop_) Seek(0);  // a movie that has stopped plays again
  ShowControls();
  UpdateClock();
}

void PreviewWindow::Tick() {
  if (position_ + 1 < FrameCount()) {
    ++position_;
  } else if (held_ < holdFrames_) {
    ++held_;  // the last frame stays on the screen
    return;
  } else if (loop_) {
    position_ = 0;
    held_ = 0;
  } else {
    playing_ = false;  // the player stops at the last frame
    ShowControls();
    UpdateClock();
    return;
  }
  RenderPosition();
}

void PreviewWindow::Seek(int frame) {
  position_ = std::clamp(frame, 0, std::max(FrameCount() - 1, 0));
  held_ = 0;
  RenderPosition();
}

void PreviewWindow::UpdateClock() {
  if (!playing_ || !isVisible() || FrameCount() < 2) {
    clock_.stop();
    return;
  }
  // The rate is 8.8 fixed-point frames per second.
  const int interval =
      static_cast<int>(std::lround(256000.0 / std::max<int>(movie_->frameRate8_8, 1)));
  if (!clock_.isActive() || clock_.interval() != interval) clock_.start(std::max(interval, 1));
}

bool PreviewWindow::ShowsCurrentMovie() const { return movie_ && movieGeneration_ == generation_; }

void PreviewWindow::ChooseExport() {
  if (!ShowsCurrentMovie() || exporter_.IsRunning()) return;
  // The movie on the screen now: captures that start while the dialog is open do not change
  // what is exported, and nothing is captured again, so the build's random state stays put.
  const std::shared_ptr<const model::Movie> movie = movie_;
  const bool loop = loop_;
  const double holdSeconds = holdSeconds_;
  const std::optional<ExportChoice> choice = dialogs_.ChooseExport(lastExport_);
  if (!choice) return;
  lastExport_ = *choice;
  ExportChoice run = *choice;
  run.options.loop = loop;
  run.options.holdSeconds = holdSeconds;
  std::shared_ptr<const model::Movie> exported = movie;
  if (choice->preset) {
    exported = CaptureForTarget(*choice->preset, run);
    if (!exported) return;
  }
  exportProgress_->setRange(0, 0);  // busy until the first frame is done
  ShowExportStatus(QString());
  exporter_.Start(exported, run);
  ShowExportControls();
}

std::shared_ptr<const model::Movie> PreviewWindow::CaptureForTarget(const presets::Preset& preset,
                                                                    ExportChoice& run) {
  // The movie on the screen made again as the target asks, by make's own rules.
  BuildInput input = wizard_.NextBuildInput();
  app::MakeOptions options;
  options.text = input.text;
  options.effect = std::to_string(input.settings.effectIndex);
  options.settings = input.settings;
  options.font = input.font;
  options.exports = {{run.path}, run.options};
  const std::string refused = presets::ApplyPresetToControls(preset, options, input.jitterSize);
  if (!refused.empty()) {
    dialogs_.ShowError(refused);
    return nullptr;
  }
  input.settings = options.settings;
  input.font = options.font;
  run.options = options.exports.options;
  run.options.holdSeconds =
      app::HoldSecondsInFrames(input.settings.timing, input.settings.frameRate);
  // The font code serves one capture at a time: the preview's is let finish first.
  worker_.WaitForIdle();
  try {
    return std::make_shared<const model::Movie>(source_.Capture(input).movie);
  } catch (const std::exception& error) {
    dialogs_.ShowError(run.path + ": " + error.what());
    return nullptr;
  }
}

void PreviewWindow::ShowExportProgress(int framesDone, int framesTotal) {
  if (!exporter_.IsRunning()) return;  // a late word from an export that has ended
  exportProgress_->setRange(0, framesTotal);
  exportProgress_->setValue(framesDone);
}

void PreviewWindow::EndExport(MovieExporter::Outcome outcome, const QString& message) {
  ShowExportControls();
  switch (outcome) {
    case MovieExporter::Outcome::Written:
      ShowExportStatus(message);
      break;
    case MovieExporter::Outcome::Cancelled:
      ShowExportStatus(tr("Export cancelled: no file was changed."));
      break;
    case MovieExporter::Outcome::Failed:
      dialogs_.ShowError(message.toStdString());
      break;
  }
}

void PreviewWindow::ShowExportStatus(const QString& text) {
  exportStatus_->setText(text);
  exportStatus_->setVisible(!text.isEmpty());
}

void PreviewWindow::ShowExportControls() {
  const bool running = exporter_.IsRunning();
  exportButton_->setEnabled(!running && ShowsCurrentMovie());
  exportProgress_->setVisible(running);
  cancelExport_->setVisible(running);
}

int PreviewWindow::FrameCount() const {
  return movie_ ? static_cast<int>(movie_->frames.size()) : 0;
}

void PreviewWindow::PlaceBesideWizard() {
  // The wizard's frame tells the size of ours, which is not known before the first showing.
  const QRect wizard = wizard_.frameGeometry();
  const QSize frame = wizard.size() - wizard_.size();
  const QRect screen = wizard_.screen()->availableGeometry();
  const int rightRoom = screen.right() - wizard.right() - kGapToWizard;
  const int leftRoom = wizard.left() - screen.left() - kGapToWizard;
  const int wanted = width() + frame.width();
  const bool right = rightRoom >= wanted || rightRoom >= leftRoom;
  // Narrower rather than over the wizard, as far as the smallest view allows.
  const int narrowest = std::min(minimumSizeHint().width() + frame.width(), wanted);
  const int outer = std::clamp(right ? rightRoom : leftRoom, narrowest, wanted);
  resize(outer - frame.width(), height());
  const int x = right ? wizard.right() + 1 + kGapToWizard : wizard.left() - kGapToWizard - outer;
  const int y = std::clamp(wizard.top(), screen.top(),
                           std::max(screen.bottom() + 1 - height() - frame.height(), screen.top()));
  move(std::clamp(x, screen.left(), std::max(screen.right() + 1 - outer, screen.left())), y);
}

}  // namespace vq::window
