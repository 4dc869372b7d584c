// Runs the Qt event loop of the test for a while, so that the music's notices reach the UI thread.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace tulie::test {

// Runs events until `done` holds or `timeoutMs` has passed; returns done().
inline bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done() || clock.elapsed() >= timeoutMs) loop.quit();
  });
  poll.start();
  if (!done()) loop.exec();
  return done();
}

inline void RunFor(int ms) {
  RunUntil([] { return false; }, ms);
}

}  // namespace tulie::test
