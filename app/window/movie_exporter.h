#pragma once
// Writes a captured movie to a file on a thread of its own, so that the window stays
// responsive, and tells the window's thread how far it has come. The export only reads the
// movie and rasterises it with a FreeType library of its own; it never touches the font code
// that captures share.

#include "app/window/export_dialogs.h"
#include "model/movie.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace vq::window {

class MovieExporter : public QObject {
  Q_OBJECT

 public:
  enum class Outcome { Written, Cancelled, Failed };

  explicit MovieExporter(QObject* parent = nullptr);
  /// Cancels a running export and waits for it to end, which leaves no file behind.
  ~MovieExporter() override;

  /// Starts writing movie as choice says; one export at a time.
  void Start(std::shared_ptr<const model::Movie> movie, const ExportChoice& choice);
  /// Asks the running export to stop after its frame.
  void Cancel();
  bool IsRunning() const { return running_; }

 signals:
  /// Frames done out of the total, on the window's thread.
  void progressed(int framesDone, int framesTotal);
  /// The export has ended; message says where its files were saved, or why it failed, naming
  /// the file.
  void finished(MovieExporter::Outcome outcome, const QString& message);

 private:
  void Run(const model::Movie& movie, const ExportChoice& choice);
  void End(Outcome outcome, const QString& message);

  bool running_ = false;
  std::atomic<bool> cancelled_ = false;
  QThreadPool pool_;  // one thread; the last member, so it is drained before the rest goes
};

}  // namespace vq::window
