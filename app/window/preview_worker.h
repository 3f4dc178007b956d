#pragma once
// Runs the preview's captures and renders off the window's thread, one at a time. While one
// runs, the latest job submitted waits and any older waiting job is dropped: typing never
// queues up work that nobody will see.

#include "app/window/preview_frame.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace vq::window {

class PreviewWorker : public QObject {
  Q_OBJECT

 public:
  using Job = std::function<PreviewFrame()>;

  explicit PreviewWorker(QObject* parent = nullptr);
  ~PreviewWorker() override;

  /// Runs job now if nothing runs, else when the running job ends, unless a newer job is
  /// submitted first.
  void Submit(Job job);
  /// Blocks until the running job has ended; the waiting one stays waiting.
  void WaitForIdle();

 signals:
  /// A job's result, on the window's thread.
  void finished(const PreviewFrame& frame);

 private:
  void Start(Job job);
  void Deliver(const PreviewFrame& frame);

  bool running_ = false;
  std::optional<Job> waiting_;
  QThreadPool pool_;  // one thread; the last member, so it is drained before the rest goes
};

}  // namespace vq::window
