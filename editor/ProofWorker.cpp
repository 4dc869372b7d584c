// The proving thread's loop and the hand-over of its results to the UI thread.
#include "editor/ProofWorker.h"

#include <QMetaObject>

namespace tulie::editor {

// The thread starts at once and sleeps in Run until Prove queues a board or the destructor sets
// stopping_.
ProofWorker::ProofWorker(QObject* parent) : QObject(parent) {
  thread_ = std::thread([this] { Run(); });
}

ProofWorker::~ProofWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Cancelling the running search lets join return without waiting for a full proof.
    if (runningCancel_) runningCancel_->store(true);
  }
  wake_.notify_one();
  thread_.join();
}

std::uint64_t ProofWorker::Prove(const LevelRows& rows) {
  {
    std::lock_guard lock(mutex_);
    pending_ = rows;
    // A board still queued is overwritten here, so its job never starts and is not counted in
    // started_.
    pendingJob_ = ++latest_;
    if (runningCancel_) runningCancel_->store(true);
  }
  wake_.notify_one();
  return latest_;
}

void ProofWorker::Run() {
  for (;;) {
    LevelRows rows;
    std::uint64_t job = 0;
    // Each job gets its own flag, so a cancel aimed at an earlier job cannot stop this one.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
      if (stopping_) return;
      rows = *pending_;
      job = pendingJob_;
      pending_.reset();
      runningCancel_ = cancel;
    }
    ++started_;
    ProofControl control;
    control.cancel = cancel.get();
    // Progress is reported on the worker thread and queued to this object's thread before being
    // emitted.
    control.progress = [this, job](const std::string& stage, std::uint64_t reached) {
      const QString text = QString::fromStdString(stage);
      QMetaObject::invokeMethod(
          this, [this, job, text, reached] { emit progressed(job, text, reached); },
          Qt::QueuedConnection);
    };
    Proof proof = ProveLevel(rows, control);
    {
      std::lock_guard lock(mutex_);
      runningCancel_.reset();
    }
    if (!cancel->load()) Deliver(job, std::move(proof));
  }
}

void ProofWorker::Deliver(std::uint64_t job, Proof proof) {
  QMetaObject::invokeMethod(
      this,
      [this, job, proof = std::move(proof)] {
        // A search can finish uncancelled just before a newer Prove: job 3 done, Prove returns 4,
        // so job 3 is dropped here.
        if (job == latest_) emit proven(job, proof);
      },
      Qt::QueuedConnection);
}

}  // namespace tulie::editor
