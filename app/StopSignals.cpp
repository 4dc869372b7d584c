// A self-pipe from the stop signals' handlers to the UI thread.
#include "app/StopSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "files/MessageName.h"

namespace tulie {

namespace {
constexpr std::array kStopSignals{SIGINT, SIGTERM, SIGHUP};
int signalPipe[2] = {-1, -1};  // [0] written by the handlers, [1] read on the UI thread

// The handler saves and restores errno because write may change it while the interrupted code
// still needs the old value. The byte written is the signal number, but readSignals only drains
// the bytes and never reads which signal it was.
extern "C" void OnStopSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  // Async-signal-safe; a full pipe already holds a pending stop.
  [[maybe_unused]] const ssize_t written = write(signalPipe[0], &byte, 1);
  errno = saved;
}
}  // namespace

StopSignals::StopSignals(std::function<void()> stop) : stop_(std::move(stop)) {
  // If socketpair fails, both descriptors stay -1, so no notifier or handler is installed, the
  // destructor returns at once, and the signals keep their default actions.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0) {
    std::perror(
        (files::MessageName() + ": signals will end the program abruptly: socketpair").c_str());
    return;
  }
  notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::readSignals);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes most system calls interrupted by a stop signal resume instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

StopSignals::~StopSignals() {
  if (signalPipe[0] < 0) return;
  // The handlers go back to SIG_DFL before the pipe is closed, so a late signal never writes into
  // a closed or reused descriptor.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
  delete notifier_;
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

void StopSignals::readSignals() {
  char bytes[16];
  // The socket is non-blocking, so this loop empties it and ends when read returns -1. Several
  // signals arriving together therefore lead to one call of stop_.
  while (read(signalPipe[1], bytes, sizeof bytes) > 0) {
  }
  if (stop_) stop_();
}

}  // namespace tulie
