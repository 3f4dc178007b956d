#include "app/window/movie_exporter.h"

#include "app/window/export_messages.h"
#include "app/write_export.h"
#include "app/write_step.h"

#include <optional>
#include <stdexcept>

namespace vq::window {

MovieExporter::MovieExporter(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(1); }

MovieExporter::~MovieExporter() {
  Cancel();
  pool_.waitForDone();
}

void MovieExporter::Start(std::shared_ptr<const model::Movie> movie, const ExportChoice& choice) {
  if (running_) return;
  running_ = true;
  cancelled_ = false;
  pool_.start([this, movie = std::move(movie), choice] { Run(*movie, choice); });
}

void MovieExporter::Cancel() { cancelled_ = true; }

void MovieExporter::Run(const model::Movie& movie, const ExportChoice& choice) {
  const exports::ExportProgress progress = [this](std::size_t done, std::size_t total) {
    QMetaObject::invokeMethod(
        this,
        [this, done, total] { emit progressed(static_cast<int>(done), static_cast<int>(total)); },
        Qt::QueuedConnection);
    return !cancelled_;
  };
  try {
    // Said before a frame is drawn, in the words the export dialog uses.
    const std::string problem = ExportPathProblem(choice.path);
    if (!problem.empty()) throw std::runtime_error(problem);
    // The format's limits, as make checks them, before the encoder is asked.
    const exports::ExportFormat& format = *exports::ExportFormatFor(choice.path);
    const std::string refused = exports::Refusal(format, movie, choice.options);
    if (!refused.empty()) throw std::runtime_error(refused);
    // A target's size cap is met as make meets it, and what it chose is said under the files.
    const std::optional<std::string> chosen =
        app::WriteExport(format, movie, choice.options, choice.path, progress);
    std::string saved = SavedText(exports::ExportedFiles(choice.path));
    if (chosen) saved += "\n" + *chosen;
    End(Outcome::Written, QString::fromStdString(saved));
  } catch (const exports::ExportCancelled&) {
    End(Outcome::Cancelled, QString());
  } catch (const std::exception& error) {
    End(Outcome::Failed, QString::fromStdString(choice.path + ": " + app::FailureText(error)));
  }
}

void MovieExporter::End(Outcome outcome, const QString& message) {
  QMetaObject::invokeMethod(
      this,
      [this, outcome, message] {
        running_ = false;
        emit finished(outcome, message);
      },
      Qt::QueuedConnection);
}

}  // namespace vq::window
