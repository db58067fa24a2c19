/*
 * Delays tasks either through Qt's event loop or, in manual mode, through a queue sorted by due
 * time that advance() drains against its own clock.
 */
#include "app/controller/location/map_scheduler.h"

#include <QTimer>
#include <algorithm>

void MapScheduler::schedule(int delayMs, QObject* context, std::function<void()> task) {
  if (!manual_) {
    QTimer::singleShot(delayMs, context, std::move(task));
    return;
  }
  // Stable by due time: equal delays run in the order they were scheduled.
  const qint64 due = now_ + delayMs;
  const auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                                   [](qint64 value, const Pending& entry) { return value < entry.due; });
  pending_.insert(at, Pending{due, context, std::move(task)});
}

void MapScheduler::advance(int ms) {
  const qint64 until = now_ + ms;
  while (!pending_.isEmpty() && pending_.front().due <= until) {
    // Removed before it runs, because the task may itself schedule and change pending_.
    Pending next = pending_.takeFirst();
    now_ = next.due;
    if (next.context) next.task();
  }
  now_ = until;
}
