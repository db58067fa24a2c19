/*
 * Runs one stored callback from a single QTimer, either once or at a steady interval. restart and
 * startPeriodic replace both the callback and the mode, so the latest call wins. Timeouts go
 * through fire(), which reads periodic_ to decide whether the callback is kept.
 */
#include "samples/chart/common/sample_timer.h"

SampleTimer::SampleTimer(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
}

void SampleTimer::restart(std::function<void()> onTimeout) {
  onTimeout_ = std::move(onTimeout);
  periodic_ = false;
  timer_.setSingleShot(true);
  timer_.setInterval(kIntervalMs);
  timer_.start();
}

void SampleTimer::startPeriodic(int intervalMs, std::function<void()> onTick) {
  onTimeout_ = std::move(onTick);
  periodic_ = true;
  timer_.setSingleShot(false);
  timer_.setInterval(intervalMs);
  timer_.start();
}

void SampleTimer::cancel() {
  timer_.stop();
  // With the callback dropped, a later fire() does nothing.
  onTimeout_ = nullptr;
  periodic_ = false;
}

void SampleTimer::fire() {
  if (periodic_) {
    // A tick keeps the timer running; it may cancel it.
    const auto callback = onTimeout_;
    if (callback) callback();
    return;
  }
  timer_.stop();
  // The callback may restart the timer: it runs from a copy.
  const auto callback = std::exchange(onTimeout_, nullptr);
  if (callback) callback();
}

void SampleTimer::restartAfter(int intervalMs, std::function<void()> onTimeout) {
  // restart sets one-shot mode and the 2000 ms interval; the second start replaces that wait, so a
  // single timeout comes after intervalMs.
  restart(std::move(onTimeout));
  timer_.setInterval(intervalMs);
  timer_.start();
}
