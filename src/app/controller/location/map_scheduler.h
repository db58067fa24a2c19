#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

// Runs a task once after a delay on the event loop, unless its context object is gone by then.
// A manual scheduler runs nothing by itself: tests step its time with advance().
class MapScheduler {
 public:
  explicit MapScheduler(bool manual = false) : manual_(manual) {}

  void schedule(int delayMs, QObject* context, std::function<void()> task);

  // Manual only: moves time on by `ms`, running what falls due in order of due time.
  void advance(int ms);
  // Manual only: tasks waiting, those whose context is gone included.
  int pendingCount() const { return int(pending_.size()); }

 private:
  struct Pending {
    qint64 due;
    QPointer<QObject> context;
    std::function<void()> task;
  };
  bool manual_;
  qint64 now_ = 0;
  QList<Pending> pending_;
};
