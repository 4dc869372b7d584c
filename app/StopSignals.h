// SIGINT, SIGTERM and SIGHUP end the game as the menu's "Exit" does, from the event loop.
//
//   StopSignals stop([&] { program.End(); });   // handlers in place while it lives
//
// The handlers only write a byte into a socket pair; a QSocketNotifier reads it on the UI thread
// and calls stop there, so no Qt or game code ever runs inside a signal handler. Settings being
// written when a signal arrives are finished first, and the audio library, started later, finds
// the handlers taken and leaves them alone.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tulie {

class StopSignals : public QObject {
 public:
  explicit StopSignals(std::function<void()> stop);
  ~StopSignals() override;
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  void readSignals();

  std::function<void()> stop_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tulie
