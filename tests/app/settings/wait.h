#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

// Runs the event loop until `done` holds or `ms` pass; whether it holds.
inline bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

#include <optional>
#include <qcoro/qcorotask.h>

#include "app/core/user_message.h"

// The value of a task, or the user message it failed with. (A task that throws would keep
// QCoro::waitFor's loop running, so the failure is caught inside a coroutine.)
template <class T>
struct Outcome {
  std::optional<T> value;
  std::optional<QString> message;
};

template <class T>
Outcome<T> settle(QCoro::Task<T> task) {
  auto caught = [](QCoro::Task<T> inner) -> QCoro::Task<Outcome<T>> {
    Outcome<T> outcome;
    try {
      outcome.value = co_await std::move(inner);
    } catch (const UserMessage& message) {
      outcome.message = message.message();
    }
    co_return outcome;
  };
  return QCoro::waitFor(caught(std::move(task)));
}
