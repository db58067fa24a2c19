#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace chart {

// The time that animations, tooltip durations and tap windows read. Tests drive a ManualClock.
class Clock : public QObject {
  Q_OBJECT
 public:
  virtual qint64 nowMs() const = 0;

 signals:
  // A manual clock moved; views re-check their deadlines at once.
  void advanced();
};

class SystemClock : public Clock {
  Q_OBJECT
 public:
  SystemClock();
  qint64 nowMs() const override;

 private:
  QElapsedTimer timer_;
};

class ManualClock : public Clock {
  Q_OBJECT
 public:
  qint64 nowMs() const override { return now_; }
  void advance(qint64 ms);

 private:
  qint64 now_ = 1000;
};

}  // namespace chart
