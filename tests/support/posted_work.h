#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Runs the event loop until the work already left for it has run: posted events, deferred
// deletes and the zero-delay timers started before this call (a zero-delay timer started now
// fires after theirs); at most `ms`. Whether it got there. For checking that nothing more
// happens once the work a test set off has ended.
inline bool finishPostedWork(int ms = 10000) {
  QObject sentinel;  // stops the timer if the time runs out first
  bool reached = false;
  QTimer::singleShot(0, &sentinel, [&reached] { reached = true; });
  const QDeadlineTimer deadline(ms);
  while (!reached && !deadline.hasExpired()) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return reached;
}
