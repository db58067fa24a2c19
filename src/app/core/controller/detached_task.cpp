#include "app/core/controller/detached_task.h"

#include <QDebug>
#include <exception>

namespace {

QCoro::Task<> logFailure(QCoro::Task<> task) {
  try {
    co_await std::move(task);
  } catch (const std::exception& error) {
    qWarning() << "A detached task failed:" << error.what();
  }
}

}  // namespace

void startDetached(QCoro::Task<> task) {
  // The returned task is dropped at once; the coroutine runs on and frees itself when done.
  logFailure(std::move(task));
}
