#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// The one-shot redraw timer of an animation sample: each build restarts it, so at most one
// timeout is pending; the sample's clean-up cancels it. Tests step it with fire().
class SampleTimer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 2000;

  explicit SampleTimer(QObject* parent = nullptr);

  // Cancels a pending timeout and starts a new one that calls `onTimeout`.
  void restart(std::function<void()> onTimeout);
  void cancel();
  bool isPending() const { return timer_.isActive(); }
  int remainingMs() const { return timer_.remainingTime(); }
  // Runs the pending timeout now, as if its time had passed.
  void fire();

 private:
  QTimer timer_;
  std::function<void()> onTimeout_;
};
