/*
 * Builds the export dialog, with a target list of presets, a path line, scale and option controls
 * and a problem line; Choice reads the controls back. Picking a preset rewrites the path's
 * extension and locks scale and transparency. Every change of path or target reruns CheckPath,
 * which shows what stands in the way and keeps OK disabled until nothing does. The constructor
 * calls ChooseTarget last, so an initial preset's locks and the first check apply before the
 * dialog is shown.
 */
#include "app/window/export_dialog.h"

#include "app/window/export_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vq::window {
namespace {

constexpr double kLargestScale = 8;

QString Filter(const exports::ExportFormat& format) {
  // E.g. "... (*.gif)". Browse gets this exact string back as the selected filter, and
  // WithExtension compares against it.
  return QStringLiteral("%1 (*%2)")
      .arg(QString::fromUtf8(format.description.data(), format.description.size()),
           QString::fromUtf8(format.extension.data(), format.extension.size()));
}

// One filter a line, in the table's order, so that the dialog offers every format.
QString Filters() {
  QStringList filters;
  for (const exports::ExportFormat& format : exports::ExportFormats()) filters << Filter(format);
  // ";;" is the separator QFileDialog expects between filters.
  return filters.join(QStringLiteral(";;"));
}

// A name typed without an extension takes the one of the filter it was saved under.
QString WithExtension(const QString& path, const QString& selectedFilter) {
  // A path whose extension already names a format is kept as typed.
  if (exports::ExportFormatFor(path.toStdString())) return path;
  for (const exports::ExportFormat& format : exports::ExportFormats()) {
    if (Filter(format) == selectedFilter) {
      return path + QString::fromUtf8(format.extension.data(), format.extension.size());
    }
  }
  // With no filter matched the path is left as it is, and CheckPath reports it.
  return path;
}

}  // namespace

ExportDialog::ExportDialog(const ExportChoice& initial, QWidget* parent) : QDialog(parent) {
  target_ = new QComboBox(this);
  target_->setObjectName(QStringLiteral("exportTarget"));
  // This item carries no preset name, so Target finds no preset for it.
  target_->addItem(tr("None"));
  for (const presets::Preset& preset : presets::Presets()) {
    target_->addItem(QStringLiteral("%1 (%2)").arg(
                         QString::fromUtf8(preset.title.data(), preset.title.size()),
                         QString::fromUtf8(preset.extension.data(), preset.extension.size())),
                     QString::fromUtf8(preset.name.data(), preset.name.size()));
    // The comparison is by address, so initial.preset must point into the preset table for its
    // item to be selected.
    if (&preset == initial.preset) target_->setCurrentIndex(target_->count() - 1);
  }
  path_ = new QLineEdit(QString::fromStdString(initial.path), this);
  path_->setObjectName(QStringLiteral("exportPath"));
  auto* browse = new QPushButton(tr("Browse..."), this);
  browse->setObjectName(QStringLiteral("browseButton"));
  scale_ = new QDoubleSpinBox(this);
  scale_->setObjectName(QStringLiteral("exportScale"));
  // Scale can go from 0.1 to 8.
  scale_->setRange(0.1, kLargestScale);
  scale_->setSingleStep(0.5);
  scale_->setValue(initial.options.scale);
  transparent_ = new QCheckBox(tr("Transparent background"), this);
  transparent_->setObjectName(QStringLiteral("exportTransparent"));
  transparent_->setChecked(initial.options.transparent);
  lossy_ = new QCheckBox(tr("Lossy WebP (smaller, inexact frames)"), this);
  lossy_->setObjectName(QStringLiteral("exportLossy"));
  lossy_->setChecked(initial.options.lossy);
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("exportProblem"));
  problem_->setWordWrap(true);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

  connect(browse, &QPushButton::clicked, this, &ExportDialog::Browse);
  connect(path_, &QLineEdit::textChanged, this, &ExportDialog::CheckPath);
  connect(target_, &QComboBox::currentIndexChanged, this, &ExportDialog::ChooseTarget);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* file = new QHBoxLayout;
  file->addWidget(path_, 1);
  file->addWidget(browse);
  auto* form = new QFormLayout;
  form->addRow(tr("Target:"), target_);
  form->addRow(tr("File:"), file);
  form->addRow(tr("Scale:"), scale_);
  form->addRow(QString(), transparent_);
  form->addRow(QString(), lossy_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(problem_);
  layout->addWidget(buttons_);

  setWindowTitle(tr("Export"));
  ChooseTarget();
}

ExportChoice ExportDialog::Choice() const {
  ExportChoice choice;
  choice.path = path_->text().toStdString();
  choice.options.scale = scale_->value();
  choice.options.transparent = transparent_->isChecked();
  choice.options.lossy = lossy_->isChecked();
  choice.preset = Target();
  return choice;
}

const presets::Preset* ExportDialog::Target() const {
  return presets::PresetNamed(target_->currentData().toString().toStdString());
}

void ExportDialog::ChooseTarget() {
  // A target sets the format, the frame and the transparency; the name keeps its stem.
  const presets::Preset* preset = Target();
  if (preset) {
    const QString extension = QString::fromUtf8(preset->extension.data(), preset->extension.size());
    QString path = path_->text();
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // Only a dot after the last slash starts an extension: "out.d/movie" keeps its name, while
    // "a/clip.gif" becomes "a/clip".
    if (dot > path.lastIndexOf(QLatin1Char('/'))) path.truncate(dot);
    // An empty path stays empty rather than becoming just the extension.
    if (!path.isEmpty()) path_->setText(path + extension);
    // The preset sets the frame, so the scale goes back to 1 and the background is made
    // transparent.
    scale_->setValue(1);
    transparent_->setChecked(true);
  }
  // Choosing None enables the controls again but keeps the values the preset left in them.
  scale_->setEnabled(!preset);
  transparent_->setEnabled(!preset);
  CheckPath();
}

void ExportDialog::Browse() {
  QString selectedFilter;
  const QString path = QFileDialog::getSaveFileName(this, tr("Export As"), path_->text(), Filters(),
                                                    &selectedFilter);
  // A cancelled file dialog returns an empty path, which leaves the line as it was.
  if (!path.isEmpty()) path_->setText(WithExtension(path, selectedFilter));
}

void ExportDialog::CheckPath() {
  // Only a name whose extension names a format, in a folder that takes files, can be written;
  // a line says what stands in the way.
  const std::string problem = ExportPathProblem(path_->text().toStdString(), Target());
  problem_->setText(QString::fromStdString(problem));
  problem_->setVisible(!problem.empty());
  // OK stays disabled while any problem is shown.
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem.empty());
}

}  // namespace vq::window
