/*
 * Runs jobs one at a time on a one-thread pool. Each result comes back through a queued call to
 * Deliver, which starts the waiting job and then emits finished.
 */
#include "app/window/preview_worker.h"

namespace vq::window {

PreviewWorker::PreviewWorker(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(1); }

PreviewWorker::~PreviewWorker() { pool_.waitForDone(); }

void PreviewWorker::Submit(Job job) {
  // While a job runs, one job waits and a newer one replaces it, so three quick submits run only
  // the first and the third.
  if (running_) {
    waiting_ = std::move(job);
    return;
  }
  Start(std::move(job));
}

void PreviewWorker::WaitForIdle() { pool_.waitForDone(); }

void PreviewWorker::Start(Job job) {
  running_ = true;
  pool_.start([this, job = std::move(job)] {
    PreviewFrame frame = job();
    // Queued to the window's thread; dropped by Qt if this worker is gone by then.
    QMetaObject::invokeMethod(
        this, [this, frame = std::move(frame)] { Deliver(frame); }, Qt::QueuedConnection);
  });
}

void PreviewWorker::Deliver(const PreviewFrame& frame) {
  // The waiting job starts before finished is emitted, so a Submit from a handler of finished
  // waits behind it.
  running_ = false;
  if (waiting_) {
    Job next = std::move(*waiting_);
    waiting_.reset();
    Start(std::move(next));
  }
  emit finished(frame);
}

}  // namespace vq::window
