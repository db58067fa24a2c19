#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <type_traits>

#include "app/core/user_message.h"
#include "wait_until.h"

// The end of one coroutine: its value, the user message it threw, or another exception's text.
// (A task that throws would keep QCoro::waitFor's loop running, so failures are caught inside.)
template <class T>
struct Outcome {
  std::optional<T> value;
  std::optional<QString> message;
  std::optional<std::string> otherError;
};
struct Done {};

template <class T>
QCoro::Task<Outcome<T>> settle(QCoro::Task<T> task) {
  Outcome<T> outcome;
  try {
    outcome.value = co_await std::move(task);
  } catch (const UserMessage& message) {
    outcome.message = message.message();
  } catch (const std::exception& error) {
    outcome.otherError = error.what();
  }
  co_return outcome;
}

// Runs a coroutine on a nested event loop until it ends.
template <class T>
Outcome<T> run(QCoro::Task<T> task) {
  return QCoro::waitFor(settle(std::move(task)));
}
inline Outcome<Done> run(QCoro::Task<> task) {
  auto wrapped = [](QCoro::Task<> inner) -> QCoro::Task<Done> {
    co_await std::move(inner);
    co_return Done{};
  };
  return run(wrapped(std::move(task)));
}
