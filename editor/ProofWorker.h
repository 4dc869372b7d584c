// Proves boards on one worker thread: a newer board cancels the search still running for an older
// one, and only the newest board's proof is delivered, on the UI thread.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "editor/Proof.h"

namespace tulie::editor {

class ProofWorker : public QObject {
  Q_OBJECT

 public:
  explicit ProofWorker(QObject* parent = nullptr);
  ~ProofWorker() override;

  // Queues the board and cancels whatever is being proven; returns the new job's number.
  std::uint64_t Prove(const LevelRows& rows);
  std::uint64_t latestJob() const { return latest_; }
  // How many jobs the thread has started (a job replaced while still queued never starts).
  std::uint64_t jobsStarted() const { return started_.load(); }

 signals:
  void proven(std::uint64_t job, const tulie::editor::Proof& proof);
  void progressed(std::uint64_t job, const QString& stage, quint64 reached);

 private:
  void Run();
  void Deliver(std::uint64_t job, Proof proof);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<LevelRows> pending_;
  std::uint64_t pendingJob_ = 0;
  std::shared_ptr<std::atomic<bool>> runningCancel_;
  bool stopping_ = false;
  std::uint64_t latest_ = 0;  // UI thread only
  std::atomic<std::uint64_t> started_{0};
  std::thread thread_;
};

}  // namespace tulie::editor
