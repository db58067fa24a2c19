#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// The redraw timer of an animated sample: one-shot (each build restarts it, so at most one timeout
// is pending) or periodic (a live sample's ticks); the sample's clean-up cancels it. Tests step it
// with fire().
class SampleTimer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 2000;

  explicit SampleTimer(QObject* parent = nullptr);

  // Cancels a pending timeout and starts a new one that calls `onTimeout`.
  void restart(std::function<void()> onTimeout);
  // Calls `onTick` every `intervalMs` until cancelled.
  void startPeriodic(int intervalMs, std::function<void()> onTick);
  void cancel();
  bool isPending() const { return timer_.isActive(); }
  int remainingMs() const { return timer_.remainingTime(); }
  // Runs the pending timeout now, as if its time had passed.
  void fire();
  // As restart, after `intervalMs` rather than the redraw interval.
  void restartAfter(int intervalMs, std::function<void()> onTimeout);

 private:
  QTimer timer_;
  std::function<void()> onTimeout_;
  bool periodic_ = false;
};
